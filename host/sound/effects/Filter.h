#pragma once
// One knob from low-pass through neutral to high-pass. x below the centre lowers a low-pass cutoff, above it
// raises a high-pass one; around the centre the filter fades to the dry signal, so crossing it is silent.
// y raises the resonance. Audio thread only, apart from construction.
#include "host/sound/effects/Smoothed.h"

namespace host::sound {

class Filter {
 public:
  void SetXY(float x, float y) { _x.SetTarget(Clamp01(x)), _y.SetTarget(Clamp01(y)); }
  void Snap() { _x.Snap(), _y.Snap(); }
  void Reset();
  void Process(float* interleaved, int frames);

  // The cutoff in Hz and whether it is a high-pass, for a knob position; exposed for tests of the mapping.
  static float CutoffFor(float x, bool& highPass);

 private:
  // The coefficients for one knob position; they change only when a knob moves.
  struct Coefficients {
    float x = -1, y = -1;
    float wet = 0, a1 = 0, a2 = 0, a3 = 0, hk = 0, h1 = 0, hv2 = 0;
  };
  static void Compute(Coefficients& c, float x, float y);

  Smoothed _x{0.5f}, _y{0.0f};
  Coefficients _c;
  float _s1[2] = {}, _s2[2] = {};
};

}  // namespace host::sound
