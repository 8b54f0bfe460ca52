#include "host/sound/effects/Limiter.h"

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

void Limiter::Process(float* io, int frames) {
  const float release = 1.0f - std::exp(-1.0f / (ReleaseSeconds * 48000.0f));
  const float kneeFloor = Ceiling * std::pow(10.0f, -KneeDb / 40);
  // Silence passes as it is whatever the gain, and asks for no reduction: only the gain's recovery is left to
  // do, the same step as below. An output with nothing sounding then costs a scan, which idles the device.
  if (std::all_of(io, io + 2 * frames, [](float x) { return x == 0; })) {
    for (int f = 0; f < frames; ++f) _gain = _gain + (1.0f - _gain) * release;
    return;
  }
  for (int f = 0; f < frames; ++f) {
    float l = io[2 * f], r = io[2 * f + 1];
    if (!(std::fabs(l) < 1e6f)) l = 0;
    if (!(std::fabs(r) < 1e6f)) r = 0;
    const float peak = std::fmax(std::fabs(l), std::fabs(r));
    // Under the knee nothing is asked, and the logarithm is spared on every quiet frame.
    const float need = peak > kneeFloor ? std::pow(10.0f, KneeGainDb(20.0f * std::log10(peak)) / 20) : 1.0f;
    _gain = need < _gain ? need : _gain + (need - _gain) * release;
    // The gain brings the peak to the ceiling; the clamp only removes the rounding of that division.
    io[2 * f] = std::fmax(-Ceiling, std::fmin(Ceiling, l * _gain));
    io[2 * f + 1] = std::fmax(-Ceiling, std::fmin(Ceiling, r * _gain));
  }
}

}  // namespace host::sound
