#include "host/sound/effects/Limiter.h"

#include <cmath>

namespace host::sound {

void Limiter::Process(float* io, int frames) {
  const float release = 1.0f - std::exp(-1.0f / (0.08f * 48000.0f));
  for (int f = 0; f < frames; ++f) {
    float l = io[2 * f], r = io[2 * f + 1];
    if (!(std::fabs(l) < 1e6f)) l = 0;
    if (!(std::fabs(r) < 1e6f)) r = 0;
    float peak = std::fmax(std::fabs(l), std::fabs(r));
    float need = peak > Ceiling ? Ceiling / peak : 1.0f;
    _gain = need < _gain ? need : _gain + (need - _gain) * release;
    // The gain brings the peak to the ceiling; the clamp only removes the rounding of that division.
    io[2 * f] = std::fmax(-Ceiling, std::fmin(Ceiling, l * _gain));
    io[2 * f + 1] = std::fmax(-Ceiling, std::fmin(Ceiling, r * _gain));
  }
}

}  // namespace host::sound
