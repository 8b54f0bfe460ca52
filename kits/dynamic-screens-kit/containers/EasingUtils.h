#pragma once
// The kit's easing curves and clamps: p is a progress, normally in [0, 1]. Any thread.
#include "host/scene/Geometry.h"

namespace QUV::Kit::DynamicScreens {

namespace EasingUtils {
float EaseInCube(float p);
float EaseOutCube(float p);
float EaseInQuart(float p);
float EaseOutQuart(float p);
float EaseInSine(float p);
float EaseInCirc(float p);
// start + (end - start) * the eased, clamped progress: the carousel's moves.
float LerpScroll(float start, float end, float p);
struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};
Vec3 LerpBounceIn(Vec3 start, Vec3 end, float p);
Vec3 LerpBounceOut(Vec3 start, Vec3 end, float p);
}  // namespace EasingUtils

namespace MathUtils {
float Clamp01(float value);
// Limits to [-1, 0]: a drag towards the previous slide.
float NegativeClamp01(float value);
}  // namespace MathUtils

}  // namespace QUV::Kit::DynamicScreens
