#pragma once
// What a shape is filled with: a solid colour or a gradient, in the painter's current coordinates.
#include "host/render/Color.h"
#include "host/render/Geometry.h"

#include <variant>
#include <vector>

namespace host::render {

struct ColorStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
  bool operator==(const ColorStop&) const = default;
};

struct LinearGradient {
  Point from, to;
  std::vector<ColorStop> stops;

  // Across `box` at an angle: 0 runs left to right, 90 top to bottom (clockwise on screen). The first and
  // last stops land on the box's far corners, so both ends show whole at any angle.
  static LinearGradient AtAngle(const Rect& box, float degrees, std::vector<ColorStop> stops);
};

struct RadialGradient {
  Point center;
  float radius = 0;
  std::vector<ColorStop> stops;  // offset 0 at the centre, 1 on the circle
};

using Fill = std::variant<Color, LinearGradient, RadialGradient>;

// The edge of a box, drawn inside it.
struct Outline {
  float width = 0;
  Color color = colors::Transparent;
  // By default the outline fades with the fill (its alpha is multiplied by a solid fill's alpha), so fading
  // a background fades its border too. Set, the outline keeps its own alpha whatever the fill's.
  bool ownOpacity = false;
};

// A rounded box as the interface's backgrounds are drawn.
struct BoxStyle {
  CornerRadii corners;
  Fill fill = colors::Transparent;
  // Above 0 the box is a ring of this width along its edge (hollow) instead of solid.
  float hollowWidth = 0;
  Outline outline;
};

}  // namespace host::render

namespace host::render {

// Part of a rectangle shown by a gauge or a filled image: a share `amount` (0..1) of it, growing from
// `origin`. Horizontal fills start at the left or right, vertical ones at the bottom or top; a radial fill
// sweeps a full turn around the centre, starting at the side named by `origin`.
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

struct PartialFill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;  // radial only, as seen on screen
};

}  // namespace host::render
