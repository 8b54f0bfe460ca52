/*
 * Colour arithmetic for the palette, with contrast measured on linear light.
 */
#include "app/theme/Colors.h"

#include <algorithm>
#include <cmath>

namespace theme::colors {

namespace {

double Linear(float channel) {
  double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

}  // namespace

Color Deep(Color hue) {
  constexpr float Down = 0.5f;
  auto mix = [](float a, float b) { return a + (b - a) * Down; };
  // Alpha stays the hue's own; a red of 255 meets the ground's 11 at 133.
  return {mix(hue.r, Ground.r), mix(hue.g, Ground.g), mix(hue.b, Ground.b), hue.a};
}

double Contrast(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  // Larger over smaller, so argument order is free; white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace theme::colors
