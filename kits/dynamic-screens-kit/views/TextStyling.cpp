/*
 * Turns the text part of a description into a host text style. Apply works on a copy of the style
 * it is given and ApplyTo feeds it the label's current one, so what the description leaves out
 * mostly survives; alignment is the exception and is set on each call. Capitalize stands apart
 * because it changes the string, not the style. RequireKeys is the check to run before the others,
 * which accept missing values quietly.
 */
#include "kits/dynamic-screens-kit/views/TextStyling.h"

#include "host/core/Errors.h"
#include "host/render/Fonts.h"
#include "host/ui/Text.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <array>
#include <cmath>
#include <utility>

namespace QUV::Kit::DynamicScreens::TextStyling {

std::string Capitalize(const std::string& text, const std::optional<std::string>& capitalization) {
  if (!capitalization) return text;
  auto unicode = icu::UnicodeString::fromUTF8(text);
  // Case rules follow the default locale: under a Turkish one "i" becomes a dotted capital. The
  // result may also be longer than the input, as German "ß" becomes "SS".
  const auto& locale = icu::Locale::getDefault();
  if (*capitalization == "uppercase")
    unicode.toUpper(locale);
  else if (*capitalization == "lowercase")
    unicode.toLower(locale);
  else if (*capitalization == "capitalized")
    unicode.toTitle(nullptr, locale);
  else
    return text;
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

std::optional<int> SystemWeight(std::string_view weight) {
  static constexpr std::array<std::pair<std::string_view, int>, 9> weights{{
      {"ultralight", 200},
      {"thin", 100},
      {"light", 300},
      {"regular", 400},
      {"medium", 500},
      {"semibold", 600},
      {"bold", 700},
      {"heavy", 800},
      {"black", 900},
  }};
  // The match is exact, so "Bold" with a capital finds nothing.
  for (const auto& [name, value] : weights)
    if (name == weight) return value;
  return std::nullopt;
}

host::render::TextStyle Apply(host::render::TextStyle style, const TypeParameters& parameters, float scaleFactor) {
  using host::render::TextAlign;
  // Size 15 at factor 1.1 is 16.5 and becomes 17.
  if (parameters.fontSize) style.size = std::ceil(scaleFactor * static_cast<float>(*parameters.fontSize));
  style.verticalAlign = host::render::VerticalAlign::Middle;
  style.align = TextAlign::Left;
  if (parameters.alignment == "right") style.align = TextAlign::Right;
  if (parameters.alignment == "center") style.align = TextAlign::Center;

  if (parameters.fontType == "system") {
    style.family = std::string(host::render::fonts::Text);
    // A systemFontStyle wins over systemFontWeight, which is then not read: "italic" gives weight
    // 400 and italic. With neither, the incoming weight stays.
    if (const auto& fontStyle = parameters.systemFontStyle) {
      style.weight = 400;
      if (*fontStyle == "bold") style.weight = 700;
      if (*fontStyle == "italic") style.italic = true;
    } else if (const auto weight = SystemWeight(parameters.systemFontWeight.value_or(""))) {
      style.weight = *weight;
    }
  } else if (parameters.fontType == "other" && parameters.otherFontName) {
    const auto& name = *parameters.otherFontName;
    // "Serif-BoldItalic" gives family "Serif", weight 700 and italic. Without a dash, substr up to
    // npos takes the whole name as the family and leaves weight and italic alone.
    const auto dash = name.find('-');
    style.family = name.substr(0, dash);
    if (dash != std::string::npos) {
      const std::string_view variant = std::string_view(name).substr(dash + 1);
      const bool bold = variant.find("Bold") != std::string_view::npos;
      const bool italic =
          variant.find("Italic") != std::string_view::npos || variant.find("Oblique") != std::string_view::npos;
      if (bold) style.weight = 700;
      if (italic) style.italic = true;
    }
  }
  if (parameters.fontColor) style.color = ParseHtmlColor(*parameters.fontColor).value_or(host::render::colors::Black);
  return style;
}

void ApplyTo(host::ui::Text& text, const TypeParameters& parameters, float scaleFactor) {
  const auto style = Apply(text.style(), parameters, scaleFactor);
  text.SetStyle(style);
  if (parameters.fontColor) text.SetColor(style.color);
}

void RequireKeys(const TypeParameters& parameters, bool textField) {
  const std::pair<const char*, bool> keys[] = {
      {"text", parameters.text.has_value()},
      {"capitalization", parameters.capitalization.has_value()},
      {"fontSize", parameters.fontSize.has_value()},
      {"fontType", parameters.fontType.has_value()},
      {"textfield_style", !textField || parameters.textfield_style.has_value()},
  };
  // Stops at the first gap in the order listed, so the message names one key even when several are
  // missing.
  for (const auto& [key, present] : keys)
    if (!present) throw host::FormatError(std::string("missing required key \"") + key + "\"");
}

}  // namespace QUV::Kit::DynamicScreens::TextStyling
