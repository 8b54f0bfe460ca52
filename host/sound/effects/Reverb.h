#pragma once
// A feedback delay network of eight lines with damped feedback and diffusing all-passes in front: dense
// from the first milliseconds, and decorrelated between the channels. x sets the size (a decay from 0.4 to
// 8 seconds), y the amount of reverberated sound added to the dry one.
#include "host/sound/effects/Smoothed.h"

#include <array>
#include <vector>

namespace host::sound {

class Reverb {
 public:
  Reverb();
  void SetXY(float x, float y) { _x.SetTarget(Clamp01(x)), _y.SetTarget(Clamp01(y)); }
  void Snap() { _x.Snap(), _y.Snap(); }
  void Reset();
  void Process(float* interleaved, int frames);

 private:
  static constexpr int Lines = 8;
  static constexpr int Diffusers = 4;
  struct Line {
    std::vector<float> buffer;
    int at = 0;
    float gain = 0, damp = 0;
  };
  void UpdateDecay(float size);

  Smoothed _x{0.5f}, _y{0.3f};
  std::array<Line, Lines> _lines;
  std::array<Line, Diffusers * 2> _diffusers;  // per channel
  float _decayFor = -1;
};

}  // namespace host::sound
