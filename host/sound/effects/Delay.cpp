#include "host/sound/effects/Delay.h"
#include "host/sound/effects/Wide.h"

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

RONDIX_WIDE void Delay::Process(float* io, int frames, const Tempo& tempo) {
  int wanted = DelayFrames(_x, tempo);
  if (_current < 0) _current = wanted;
  if (_next < 0 && wanted != _current) _next = wanted, _fade = 0;
  // As in the reverb, the amount glides across the block rather than step at its start.
  const float before = _y.Value(), y = _y.Advance(frames);
  const float step = (y - before) / static_cast<float>(std::max(frames, 1));
  const int size = MaxFrames;
  // The amount's glide frame by frame, ahead of the line: it is the only value carried from frame to frame.
  constexpr int Piece = 256;
  float feedbacks[Piece], levels[Piece];
  float amount = before;
  for (int at = 0; at < frames; at += Piece) {
    const int n = std::min(Piece, frames - at);
    for (int f = 0; f < n; ++f) {
      amount += step;
      feedbacks[f] = 0.72f * amount, levels[f] = 0.35f + 0.5f * amount;
    }
    float* p = io + 2 * at;
    for (int f = 0; f < n;) {
      int ra = _write - _current;
      if (ra < 0) ra += size;
      if (_next < 0) {
        // One head: a run up to where the write or the read head wraps, contiguous for both.
        const int run = std::min({n - f, size - _write, size - ra});
        float* w = _line.data() + 2 * _write;
        const float* r = _line.data() + 2 * ra;
        for (int i = 0; i < run; ++i)
          for (int c = 0; c < 2; ++c) {
            const float echo = r[2 * i + c], in = p[2 * (f + i) + c];
            w[2 * i + c] = in + feedbacks[f + i] * echo;
            p[2 * (f + i) + c] = in + levels[f + i] * echo;
          }
        f += run;
        _write += run;
        if (_write == size) _write = 0;
        continue;
      }
      float echo[2] = {_line[2 * ra], _line[2 * ra + 1]};
      int rb = _write - _next;
      if (rb < 0) rb += size;
      float t = static_cast<float>(_fade) / Crossfade;
      echo[0] += (_line[2 * rb] - echo[0]) * t;
      echo[1] += (_line[2 * rb + 1] - echo[1]) * t;
      if (++_fade == Crossfade) _current = _next, _next = -1;
      for (int c = 0; c < 2; ++c) {
        float in = p[2 * f + c];
        _line[2 * _write + c] = in + feedbacks[f] * echo[c];
        p[2 * f + c] = in + levels[f] * echo[c];
      }
      if (++_write == size) _write = 0;
      ++f;
    }
  }
}

}  // namespace host::sound
