#pragma once
// The whole output: every source (the loop engine, file players, clips), through a final limiter. The
// device calls Render; tests and offline runs call it directly.
// Threads: Add and Remove for one thread (the main thread); Render is the audio thread's.
#include "host/sound/AudioSource.h"
#include "host/sound/effects/Limiter.h"

#include <array>
#include <atomic>

namespace host::sound {

class OutputMix {
 public:
  static constexpr int MaxSources = 8;

  void Add(AudioSource* source);
  // Returns once the audio thread no longer uses the source.
  void Remove(AudioSource* source);

  // Writes `frames` interleaved stereo frames at 48 kHz.
  void Render(float* out, int frames);

 private:
  std::array<std::atomic<AudioSource*>, MaxSources> _sources{};
  std::atomic<bool> _rendering{false};
  Limiter _limiter;
};

}  // namespace host::sound
