/*
 * Turns a color text into a color, either from hex digits after a '#' or from a fixed table of
 * names in any letter case. Text without a '#' that matches no name, empty text included, gives
 * none.
 */
#include "kits/dynamic-screens-kit/config/HtmlColor.h"

#include <array>
#include <string>
#include <utility>

namespace QUV::Kit::DynamicScreens {

namespace {

using host::render::Color;

// The array size must be kept equal to the number of entries. As in HTML, "green" is the
// half-bright one and "lime" is full green.
constexpr std::array<std::pair<std::string_view, Color>, 19> Names{{
    {"aqua", Color::Rgba8(0, 255, 255)},    {"black", Color::Rgba8(0, 0, 0)},
    {"blue", Color::Rgba8(0, 0, 255)},      {"cyan", Color::Rgba8(0, 255, 255)},
    {"fuchsia", Color::Rgba8(255, 0, 255)}, {"gray", Color::Rgba8(128, 128, 128)},
    {"green", Color::Rgba8(0, 128, 0)},     {"grey", Color::Rgba8(128, 128, 128)},
    {"lime", Color::Rgba8(0, 255, 0)},      {"magenta", Color::Rgba8(255, 0, 255)},
    {"maroon", Color::Rgba8(128, 0, 0)},    {"navy", Color::Rgba8(0, 0, 128)},
    {"olive", Color::Rgba8(128, 128, 0)},   {"purple", Color::Rgba8(128, 0, 128)},
    {"red", Color::Rgba8(255, 0, 0)},       {"silver", Color::Rgba8(192, 192, 192)},
    {"teal", Color::Rgba8(0, 128, 128)},    {"white", Color::Rgba8(255, 255, 255)},
    {"yellow", Color::Rgba8(255, 255, 0)},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  // The sizes include the '#', so these are three or four digits.
  if (!text.empty() && text[0] == '#' && (text.size() == 4 || text.size() == 5)) {
    // Each digit of the short forms stands for itself twice.
    std::string longForm = "#";
    // "#1af" becomes "#11aaff", and "#1af8" becomes "#11aaff88".
    for (const char digit : text.substr(1)) longForm += {digit, digit};
    return Color::ParseHex(longForm);
  }
  if (!text.empty() && text[0] == '#') return Color::ParseHex(text);
  for (const auto& [name, color] : Names) {
    if (SameIgnoringCase(name, text)) return color;
  }
  return std::nullopt;
}

}  // namespace QUV::Kit::DynamicScreens
