#pragma once
// What labels and text fields read alike from their description: capitalisation, size, alignment, font and
// colour. System fonts are the interface family in its nine weights. Main thread.
#include "host/render/TextStyle.h"
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"

#include <optional>
#include <string>

namespace host::ui {
class Text;
}

namespace QUV::Kit::DynamicScreens::TextStyling {

// "capitalized" (each word's first letter), "uppercase", "lowercase"; anything else keeps the text.
std::string Capitalize(const std::string& text, const std::optional<std::string>& capitalization);
// The style with the description's size (scaled, rounded up), alignment, font and colour applied.
host::render::TextStyle Apply(host::render::TextStyle style, const TypeParameters& parameters, float scaleFactor);
// Applies that style to a label. A label paints with its graphic colour, not its style's, so a configured
// colour goes there.
void ApplyTo(host::ui::Text& text, const TypeParameters& parameters, float scaleFactor);
// A label or a field is built only from a description that names its text and how to draw it: without one of
// "text", "capitalization", "fontSize", "fontType" (and a field's "textfield_style"), raises FormatError.
void RequireKeys(const TypeParameters& parameters, bool textField);
// The weight of a system font name; none for an unknown name.
std::optional<int> SystemWeight(std::string_view weight);

}  // namespace QUV::Kit::DynamicScreens::TextStyling
