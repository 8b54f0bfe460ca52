#include "host/sound/effects/Limiter.h"
#include "host/sound/effects/Wide.h"

#include <algorithm>
#include <cmath>

namespace host::sound {
namespace {

const float CeilingDb = 20.0f * std::log10(Limiter::Ceiling);

// The gain, in dB, that the knee gives a peak of `peakDb`: none under the knee, a quadratic blend across it
// and the ceiling itself above it.
float KneeGainDb(float peakDb) {
  const float under = peakDb - (CeilingDb - Limiter::KneeDb / 2);
  if (under <= 0) return 0;
  if (under >= Limiter::KneeDb) return CeilingDb - peakDb;
  return -under * under / (2 * Limiter::KneeDb);
}

}  // namespace

RONDIX_WIDE void Limiter::Process(float* io, int frames) {
  static const float release = 1.0f - std::exp(-1.0f / (ReleaseSeconds * 48000.0f));
  static const float kneeFloor = Ceiling * std::pow(10.0f, -KneeDb / 40);
  // In pieces: the peaks and the bounds are loops without a carried value, which the compiler widens; only
  // the gain, which carries from frame to frame, runs frame by frame, and only while it has work.
  constexpr int Piece = 256;
  float peaks[Piece], gains[Piece];
  for (int at = 0; at < frames; at += Piece) {
    const int n = std::min(Piece, frames - at);
    float* p = io + 2 * at;
    bool over = false;
    for (int f = 0; f < n; ++f) {
      float l = p[2 * f], r = p[2 * f + 1];
      l = std::fabs(l) < 1e6f ? l : 0.0f;
      r = std::fabs(r) < 1e6f ? r : 0.0f;
      p[2 * f] = l, p[2 * f + 1] = r;
      const float al = std::fabs(l), ar = std::fabs(r);
      peaks[f] = al < ar ? ar : al;
      over |= peaks[f] > kneeFloor;
    }
    // Nothing over the knee and no reduction to recover from: every frame passes as it is.
    if (!over && _gain == 1.0f) continue;
    float gain = _gain;
    for (int f = 0; f < n; ++f) {
      // Under the knee nothing is asked, and the logarithm is spared on every quiet frame.
      const float peak = peaks[f];
      const float need = peak > kneeFloor ? std::pow(10.0f, KneeGainDb(20.0f * std::log10(peak)) / 20) : 1.0f;
      gain = need < gain ? need : gain + (need - gain) * release;
      gains[f] = gain;
    }
    _gain = gain;
    // The gain brings the peak to the ceiling; the bound only removes the rounding of that division.
    for (int f = 0; f < n; ++f)
      for (int c = 0; c < 2; ++c) {
        const float v = p[2 * f + c] * gains[f];
        p[2 * f + c] = v < -Ceiling ? -Ceiling : (v > Ceiling ? Ceiling : v);
      }
  }
}

}  // namespace host::sound
