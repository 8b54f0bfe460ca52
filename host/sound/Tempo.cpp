/*
 * Maps whole beats to frames and back in integers. BeatFrame gives a beat's first frame and
 * BeatIndexAt inverts it. The fractional and cycle methods build on these two.
 */
#include "host/sound/Tempo.h"

#include "host/core/Errors.h"

#include <cmath>

namespace host::sound {
namespace {
using Wide = __int128;

// Rounds toward minus infinity where C++ division truncates: -1 / 2 gives -1, not 0, so negative
// beats and frames round correctly too.
int64_t FloorDiv(Wide a, Wide b) {
  Wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int64_t>(q);
}
}  // namespace

Tempo::Tempo(double bpm) {
  // The range test is negated so that NaN, which fails every comparison, is refused too.
  if (!(bpm >= 20.0 && bpm <= 400.0)) throw ArgumentError("tempo out of range");
  _milliBpm = std::llround(bpm * 1000.0);
}

int64_t Tempo::BeatFrame(int64_t beat) const { return FloorDiv(Wide(beat) * FrameTicks, _milliBpm); }

int64_t Tempo::BeatIndexAt(int64_t frame) const {
  // floor(n*K/m) <= f  <=>  n*K < (f+1)*m  <=>  n <= floor(((f+1)*m - 1) / K)
  return FloorDiv((Wide(frame) + 1) * _milliBpm - 1, FrameTicks);
}

double Tempo::BeatAt(int64_t frame) const {
  int64_t beat = BeatIndexAt(frame);
  int64_t start = BeatFrame(beat);
  int64_t length = BeatFrame(beat + 1) - start;
  return static_cast<double>(beat) + static_cast<double>(frame - start) / static_cast<double>(length);
}

int64_t Tempo::FrameOfBeat(double beat) const {
  double whole = std::floor(beat);
  auto n = static_cast<int64_t>(whole);
  int64_t start = BeatFrame(n);
  if (beat == whole) return start;
  return start + static_cast<int64_t>(std::floor((beat - whole) * static_cast<double>(BeatFrame(n + 1) - start)));
}

int64_t Tempo::CycleOf(int64_t frame) const {
  int64_t beat = BeatIndexAt(frame);
  // Floors for negative beats: -1 and -8 give cycle -1, -9 gives -2.
  return beat >= 0 ? beat / BeatsPerCycle : -((-beat + BeatsPerCycle - 1) / BeatsPerCycle);
}

}  // namespace host::sound
