/*
 * Maps linear progress to eased progress for each curve. Evaluate clamps its input to 0 to 1, but
 * the result may leave that range for the back and elastic curves, so callers that interpolate
 * with it can overshoot their end value.
 */
#include "host/ui/Ease.h"

#include <algorithm>
#include <cmath>

namespace host::ui {

namespace {
constexpr float Pi = 3.14159265f;
constexpr float Back = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  // The comma shifts t to the middle of this arc before the parabola uses it. The arc dips to 0.75
  // there and is back at 1 at both ends.
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InSine:
      return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
      return std::sin(t * Pi / 2);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InBack:
      // Pulls back before moving forward: at 0.5 it gives about -0.09.
      return t * t * ((Back + 1) * t - Back);
    case Ease::OutBack:
      return 1 - u * u * ((Back + 1) * u - Back);
    case Ease::InOutBack: {
      float s = Back * 1.525f;
      return t < 0.5f ? (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
    }
    case Ease::OutElastic:
      // The formula misses 1 slightly at the end, giving about 1.0005, so the end points are
      // returned exactly.
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

}  // namespace host::ui
