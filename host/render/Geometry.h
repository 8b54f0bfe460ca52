#pragma once
// Plain geometry of the painter: pixels, y downwards, origin at the top left.
#include <algorithm>

namespace host::render {

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  float width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  Point Center() const { return {x + width / 2, y + height / 2}; }
  bool Empty() const { return !(width > 0 && height > 0); }
  bool Contains(Point p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  Rect Inset(float d) const { return {x + d, y + d, std::max(0.f, width - 2 * d), std::max(0.f, height - 2 * d)}; }
  bool operator==(const Rect&) const = default;
};

// Radii of a rounded rectangle, clockwise from the top left. Radii larger than the rectangle allows are
// scaled down together, so a pill stays a pill.
struct CornerRadii {
  float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

  static CornerRadii All(float r) { return {r, r, r, r}; }
  bool IsZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
  bool operator==(const CornerRadii&) const = default;
};

}  // namespace host::render
