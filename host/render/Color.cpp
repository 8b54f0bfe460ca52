/*
 * Parses hex colour text into float channels; FromHex wraps ParseHex and turns its empty result
 * into an exception.
 */
#include "host/render/Color.h"

#include "host/core/Errors.h"

#include <string>

namespace host::render {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view hex) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
  float channels[4] = {0, 0, 0, 1};
  // Runs three times for seven characters, leaving alpha at 1, and four times for nine: "#FF8000"
  // gives 1, 128/255, 0 and 1.
  for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view hex) {
  if (auto c = ParseHex(hex)) return *c;
  // Quotes at most 16 characters, so long input cannot flood the message.
  throw FormatError("not a colour: \"" + std::string(hex.substr(0, 16)) + "\"");
}

}  // namespace host::render
