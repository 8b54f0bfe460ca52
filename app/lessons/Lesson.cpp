/*
 * Compares two floats by relative tolerance; against 0 that leaves only values within a few
 * subnormals equal.
 */
#include "app/lessons/Lesson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GorrinScripts::Lessons {

bool Approximately(float a, float b) {
  const float bound =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < bound;
}

}  // namespace GorrinScripts::Lessons
