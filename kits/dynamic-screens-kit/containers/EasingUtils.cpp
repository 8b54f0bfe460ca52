/*
 * Turns a progress p into eased values and interpolates floats and vectors with them. The plain
 * curves take p as given, while LerpScroll and the two bounce helpers clamp it to [0, 1] first.
 */
#include "kits/dynamic-screens-kit/containers/EasingUtils.h"

#include <algorithm>
#include <cmath>

namespace QUV::Kit::DynamicScreens {

namespace MathUtils {
float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
float NegativeClamp01(float value) { return std::clamp(value, -1.f, 0.f); }
}  // namespace MathUtils

namespace EasingUtils {
using MathUtils::Clamp01;

float EaseInCube(float p) { return p * p * p; }
float EaseOutCube(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }
float EaseInQuart(float p) { return p * p * p * p; }
float EaseOutQuart(float p) { return 1 - (1 - p) * (1 - p) * (1 - p) * (1 - p); }
float EaseInSine(float p) { return 1 - std::cos(p * 3.14159265f / 2); }
// Needs p within [-1, 1]; beyond that the root's argument is negative and the result is NaN.
float EaseInCirc(float p) { return 1 - std::sqrt(1 - p * p); }

// Fast start, slow end: from 0 to 100, p = 0.5 eases to 1 - 0.125 = 0.875 and gives 87.5.
float LerpScroll(float start, float end, float p) { return start + (end - start) * Clamp01(EaseOutCube(Clamp01(p))); }

namespace {
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
}  // namespace

Vec3 LerpBounceIn(Vec3 start, Vec3 end, float p) { return Lerp(start, end, Clamp01(EaseInCube(Clamp01(p)))); }
Vec3 LerpBounceOut(Vec3 start, Vec3 end, float p) { return Lerp(start, end, Clamp01(EaseOutCube(Clamp01(p)))); }
}  // namespace EasingUtils

}  // namespace QUV::Kit::DynamicScreens
