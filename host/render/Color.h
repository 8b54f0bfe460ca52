#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
#include <optional>
#include <string_view>

namespace host::render {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  // "#RRGGBB" or "#RRGGBBAA" (alpha last). Raises FormatError for anything else.
  static Color FromHex(std::string_view hex);
  // The same without raising: none for text that is not such a colour.
  static std::optional<Color> ParseHex(std::string_view hex);
  static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color Transparent{0, 0, 0, 0};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color White{1, 1, 1, 1};
}  // namespace colors

}  // namespace host::render
