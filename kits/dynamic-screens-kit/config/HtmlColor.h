#pragma once
// Colours as configurations write them: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name. Any thread.
#include "host/render/Color.h"

#include <optional>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

// None for anything else; names ignore case.
std::optional<host::render::Color> ParseHtmlColor(std::string_view text);

}  // namespace QUV::Kit::DynamicScreens
