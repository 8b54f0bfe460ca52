#pragma once
// The loop engine as one source of the output mix, as the application hears it. The engine writes its blocks; the mix
// adds them up, so the engine renders into a scratch block of its own and is added in pieces of that size.
#include "host/sound/AudioSource.h"
#include "host/sound/RondixAudioEngine.h"

#include <algorithm>
#include <array>

namespace host::sound {

class LoopEngineSource final : public AudioSource {
 public:
  explicit LoopEngineSource(RondixAudioEngine& engine) : _engine(engine) {}

  void MixInto(float* out, int frames) override {
    while (frames > 0) {
      int n = std::min(frames, PieceFrames);
      _engine.Render(_scratch.data(), n);
      for (int i = 0; i < 2 * n; ++i) out[i] += _scratch[static_cast<size_t>(i)];
      out += 2 * n;
      frames -= n;
    }
  }

 private:
  static constexpr int PieceFrames = 512;
  RondixAudioEngine& _engine;
  std::array<float, 2 * PieceFrames> _scratch{};
};

}  // namespace host::sound
