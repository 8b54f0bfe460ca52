#pragma once
// The interface's own short sounds (a tap, a count-in): decoded once when loaded, kept for the player's
// life, and played over whatever else sounds, several at a time.
// Threads: Load and Play for one thread (the main thread); MixInto is the audio thread's.
#include "host/sound/AudioSource.h"
#include "host/sound/SoundTypes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace host::sound {

class ClipPlayer final : public AudioSource {
 public:
  static constexpr double MaxClipSeconds = 10;
  static constexpr int Voices = 8;

  ClipPlayer();
  ~ClipPlayer() override;

  // Answers the clip's id; raises IoError or FormatError when the file is not a short clip we read.
  int Load(const std::filesystem::path& path);
  // Starts a clip; when every voice is busy the oldest gives way.
  void Play(int clip, float gain = 1.0f);

  void MixInto(float* out, int frames) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::sound
