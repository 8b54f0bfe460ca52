#pragma once
// An echo locked to the tempo. x picks a division of the beat, y raises the feedback and the echo level.
// A change of division crossfades between two read heads, so the echo time never jumps audibly.
#include "host/sound/effects/Smoothed.h"

#include <vector>

namespace host::sound {

class Tempo;

class Delay {
 public:
  Delay();
  void SetXY(float x, float y) { _x = Clamp01(x), _y.SetTarget(Clamp01(y)); }
  void Snap() { _y.Snap(); }
  void Reset();
  void Process(float* interleaved, int frames, const Tempo& tempo);

  // The echo time in frames for a knob position at a tempo.
  static int DelayFrames(float x, const Tempo& tempo);
  static constexpr int MaxFrames = 2 * 48000;

 private:
  static constexpr int Crossfade = 1024;
  std::vector<float> _line;
  int _write = 0;
  float _x = 0.5f;
  Smoothed _y{0.4f};
  int _current = -1, _next = -1;  // delay in frames of the two heads
  int _fade = 0;                  // frames into the crossfade from current to next
};

}  // namespace host::sound
