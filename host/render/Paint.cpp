#include "host/render/Paint.h"

#include <cmath>
#include <numbers>

namespace host::render {

LinearGradient LinearGradient::AtAngle(const Rect& box, float degrees, std::vector<ColorStop> stops) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double dx = std::cos(rad), dy = std::sin(rad);
  // Half the box's extent along the gradient's direction reaches its farthest corners.
  const double half = std::abs(box.width / 2.0 * dx) + std::abs(box.height / 2.0 * dy);
  const Point c = box.Center();
  return {{static_cast<float>(c.x - dx * half), static_cast<float>(c.y - dy * half)},
          {static_cast<float>(c.x + dx * half), static_cast<float>(c.y + dy * half)},
          std::move(stops)};
}

}  // namespace host::render
