#pragma once
// A short delay swept by a slow oscillator and mixed with the dry signal. x sets the sweep rate
// (0.05 to 5 Hz), y the sweep depth and the feedback. The two channels sweep a quarter turn apart.
#include "host/sound/effects/Smoothed.h"

#include <array>

namespace host::sound {

class Flanger {
 public:
  void SetXY(float x, float y) { _x.SetTarget(Clamp01(x)), _y.SetTarget(Clamp01(y)); }
  void Snap() { _x.Snap(), _y.Snap(); }
  void Reset();
  void Process(float* interleaved, int frames);

 private:
  static constexpr int Length = 1024;  // 21 ms, a power of two for the index mask
  Smoothed _x{0.3f}, _y{0.5f};
  std::array<float, Length * 2> _line{};
  int _write = 0;
  double _phase = 0;
  float _rateFor = -1;  // the sweep rate in Hz, for the knob position it was worked out for
  double _rate = 0;
  float _lastDelay[2] = {48, 48};
  float _feedback[2] = {};
};

}  // namespace host::sound
