#include "host/sound/effects/Delay.h"

#include "host/sound/Tempo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host::sound {
namespace {
struct Division {
  int numerator, denominator;  // of a beat
};
constexpr std::array<Division, 8> Divisions = {{{1, 8}, {1, 4}, {1, 3}, {3, 8}, {1, 2}, {2, 3}, {3, 4}, {1, 1}}};
}  // namespace

Delay::Delay() : _line(static_cast<size_t>(MaxFrames) * 2, 0.0f) {}

void Delay::Reset() {
  std::fill(_line.begin(), _line.end(), 0.0f);
  _current = _next = -1;
  _fade = 0;
}

int Delay::DelayFrames(float x, const Tempo& tempo) {
  int index = std::min(static_cast<int>(Clamp01(x) * Divisions.size()), static_cast<int>(Divisions.size()) - 1);
  const Division& d = Divisions[index];
  int64_t beat = tempo.BeatFrame(1);
  return static_cast<int>(std::clamp<int64_t>(beat * d.numerator / d.denominator, 1, MaxFrames - 1));
}

void Delay::Process(float* io, int frames, const Tempo& tempo) {
  int wanted = DelayFrames(_x, tempo);
  if (_current < 0) _current = wanted;
  if (_next < 0 && wanted != _current) _next = wanted, _fade = 0;
  // As in the reverb, the amount glides across the block rather than step at its start.
  const float before = _y.Value(), y = _y.Advance(frames);
  const float step = (y - before) / static_cast<float>(std::max(frames, 1));
  float amount = before;
  const int size = MaxFrames;
  for (int f = 0; f < frames; ++f) {
    int ra = _write - _current;
    if (ra < 0) ra += size;
    float echo[2] = {_line[2 * ra], _line[2 * ra + 1]};
    if (_next >= 0) {
      int rb = _write - _next;
      if (rb < 0) rb += size;
      float t = static_cast<float>(_fade) / Crossfade;
      echo[0] += (_line[2 * rb] - echo[0]) * t;
      echo[1] += (_line[2 * rb + 1] - echo[1]) * t;
      if (++_fade == Crossfade) _current = _next, _next = -1;
    }
    amount += step;
    const float feedback = 0.72f * amount, level = 0.35f + 0.5f * amount;
    for (int c = 0; c < 2; ++c) {
      float in = io[2 * f + c];
      _line[2 * _write + c] = in + feedback * echo[c];
      io[2 * f + c] = in + level * echo[c];
    }
    if (++_write == size) _write = 0;
  }
}

}  // namespace host::sound
