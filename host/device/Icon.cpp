/*
 * Computes the icon pixel by pixel from signed distances, without a drawing library. For each
 * pixel DrawIcon takes the square's coverage as alpha, a vertical gradient as the base colour, and
 * blends the nearest dot over it.
 */
#include "host/device/Icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host::device {
namespace {

struct Colour {
  float r, g, b;
};

// Coverage of a pixel by a shape whose signed distance at its centre is d (negative inside).
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// The corner circles' centres lie at half - radius. For a size of 100 that is 46 - 20 = 26, so a
// point 46 out along an axis has distance 0 and coverage one half.
float RoundedSquareDistance(float x, float y, float half, float radius) {
  float qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace

std::vector<uint32_t> DrawIcon(int size) {
  const Colour top{0.48f, 0.25f, 0.95f}, bottom{0.22f, 0.05f, 0.55f};
  const Colour quietDot{0.59f, 0.58f, 1.0f};
  // Two pads of the grid are playing: filled with hues of a deck.
  const std::array<Colour, 9> dots{quietDot, quietDot, Colour{1.0f, 0.36f, 0.62f}, quietDot,
                                   quietDot, quietDot, Colour{0.2f, 0.85f, 0.95f}, quietDot,
                                   quietDot};
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  const float s = static_cast<float>(size), half = s * 0.46f, radius = s * 0.2f;
  const float pitch = s * 0.24f, dotRadius = s * 0.075f;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float x = px + 0.5f - s / 2, y = py + 0.5f - s / 2;
      float alpha = Coverage(RoundedSquareDistance(x, y, half, radius));
      Colour c = Mix(top, bottom, std::clamp((y + half) / (2 * half), 0.0f, 1.0f));
      // Picks the nearest dot, clamped to the 3 x 3 grid: at size 100 the pitch is 24, so x = 45.5
      // rounds to 2 and is held at 1. Dots are narrower than the pitch, so no two overlap.
      int col = std::clamp(static_cast<int>(std::lround(x / pitch)), -1, 1);
      int row = std::clamp(static_cast<int>(std::lround(y / pitch)), -1, 1);
      float dot = Coverage(std::hypot(x - col * pitch, y - row * pitch) - dotRadius);
      c = Mix(c, dots[(row + 1) * 3 + (col + 1)], dot);
      auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      // Clamping before the conversion keeps each channel within 8 bits, so none spills into its
      // neighbour.
      pixels[static_cast<size_t>(py) * size + px] = byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
  }
  return pixels;
}

}  // namespace host::device
