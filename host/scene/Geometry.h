/*
 * Supplies the value types of layout and hit testing; Affine values chain by multiplication and
 * map points with Apply.
 */
#pragma once
// Small geometry of the interface: points, rectangles (y upwards) and 2-D affine transforms.
#include <algorithm>
#include <array>
#include <cmath>

namespace host {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

// Each axis has its own t, which is not clamped: from (0, 0) to (10, 20) with t (0.5, 0.25) gives
// (5, 5).
inline Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A rectangle with y upwards: (x, y) is its lower left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside, so two rectangles sharing an edge both contain its points, while
  // Overlaps is false for them.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
  static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Rect Intersect(const Rect& o) const {
    Vec2 mn{std::max(x, o.x), std::max(y, o.y)}, mx{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
    // Rectangles that only touch give the zero rectangle, position included. For {0, 0, 10, 10}
    // and {6, 4, 10, 10} the corners are (6, 4) and (10, 10), giving {6, 4, 4, 6}.
    if (mx.x <= mn.x || mx.y <= mn.y) return {};
    return FromMinMax(mn, mx);
  }
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Translate({5, 0}) * Scale({2, 2}) scales first, so (1, 1) goes to (2, 2) and then to (7, 2).
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity is
    // returned and the caller gets no sign of it.
    if (std::abs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool operator==(const Affine&) const = default;
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Positive angles turn anticlockwise as y points up: 90 degrees takes (1, 0) to (0, 1), within
  // rounding.
  static Affine Rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.f, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace host
