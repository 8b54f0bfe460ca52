#include "host/sound/effects/Flanger.h"
#include "host/sound/effects/Wide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host::sound {

void Flanger::Reset() {
  _line.fill(0);
  _feedback[0] = _feedback[1] = 0;
  _phase = 0;
}

RONDIX_WIDE void Flanger::Process(float* io, int frames) {
  constexpr int Step = 16;
  constexpr double TwoPi = 2 * std::numbers::pi;
  for (int at = 0; at < frames; at += Step) {
    int n = std::min(Step, frames - at);
    float x = _x.Advance(n), y = _y.Advance(n);
    // The rate changes only when its knob moves.
    if (x != _rateFor) _rateFor = x, _rate = 0.05 * std::pow(100.0, static_cast<double>(x));
    const double rate = _rate;
    _phase = std::fmod(_phase + TwoPi * rate * n / 48000.0, TwoPi);
    float depth = (0.3f + 4.2f * y) * 48.0f;  // in frames
    constexpr float base = 0.4f * 48.0f;
    static_assert(base > Step + 1, "a step must not read what it writes");
    float feedback = 0.8f * y;
    float target[2] = {base + depth * 0.5f * (1.0f + static_cast<float>(std::sin(_phase))),
                       base + depth * 0.5f * (1.0f + static_cast<float>(std::cos(_phase)))};
    float* p = io + 2 * at;
    float* line = _line.data();
    int write = _write;
    const float from[2] = {_lastDelay[0], _lastDelay[1]};
    const float slope[2] = {(target[0] - from[0]) / static_cast<float>(n),
                            (target[1] - from[1]) / static_cast<float>(n)};
    // The shortest delay is longer than a step, so a step reads only what was written before it: first every
    // read of the step, then the writes and the output as one loop without a carried value.
    float wet[2 * Step];
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c) {
        float delay = from[c] + slope[c] * static_cast<float>(i + 1);
        float read = static_cast<float>(((write + i) & (Length - 1)) + Length) - delay;
        int i0 = static_cast<int>(read);
        float frac = read - static_cast<float>(i0);
        float a = line[2 * (i0 & (Length - 1)) + c], b = line[2 * ((i0 + 1) & (Length - 1)) + c];
        wet[2 * i + c] = a + (b - a) * frac;
      }
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c) {
        float in = p[2 * i + c];
        line[2 * ((write + i) & (Length - 1)) + c] = in + feedback * wet[2 * i + c];
        p[2 * i + c] = 0.6f * (in + wet[2 * i + c]);
      }
    write = (write + n) & (Length - 1);
    _write = write;
    _lastDelay[0] = target[0];
    _lastDelay[1] = target[1];
  }
}

}  // namespace host::sound
