#pragma once
// Renders parts to audio: General MIDI instruments through FluidSynth, the rest through our voices. A loop
// comes out exactly 8 beats long with everything that rings past its end wrapped round to its start, and at
// its role's loudness. One renderer per thread: FluidSynth's synthesiser is not shared.
#include "tools/content-builder/Audio.h"
#include "tools/content-builder/Score.h"

#include <memory>
#include <string>

namespace rondix::content {

// Loudness of one loop of each role; a full arrangement of six (see FullMix) sums to about -14 LUFS.
double RoleLoudness(Role role);

class Renderer {
 public:
  explicit Renderer(const std::string& soundFont);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A loop of the pack's cycle, or a one-shot trimmed after its sound has died away.
  Audio Render(const Pack& pack, const Part& part, Role role);
  // The peak, at the level Render gave its loop, of what rang past the loop's end and was folded into its
  // start ahead of its first note: what a first pass from silence begins with that is not its own.
  float WrappedTail() const { return _wrappedTail; }

 private:
  Audio Raw(const Pack& pack, const Part& part, bool loop, long& cycle);
  // Renders, folds and levels; a loop's sounds fade to silence over `choke` frames before its end.
  Audio Finish(const Pack& pack, const Part& part, Role role, long choke);
  void FreshSynth();
  struct Fluid;
  std::unique_ptr<Fluid> _fluid;
  std::string _soundFont;
  bool _used = false;
  float _wrappedTail = 0;
};

}  // namespace rondix::content
