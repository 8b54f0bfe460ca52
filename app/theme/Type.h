#pragma once
// Text styles in canvas units of the 1242 x 2208 reference, all in Inter.
#include "host/render/TextStyle.h"

namespace theme::type {

struct Style {
  float size;
  int weight;
};

inline constexpr Style Title{76, 800};
inline constexpr Style Heading{52, 700};
inline constexpr Style Body{38, 400};
inline constexpr Style Caption{30, 400};
inline constexpr Style Button{40, 700};
inline constexpr float IconSize = 56;

}  // namespace theme::type
