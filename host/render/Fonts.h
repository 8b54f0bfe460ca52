#pragma once
// The families the interface draws with. Any family works; one fontconfig lacks is replaced by the default
// sans, with a single warning. Characters a family has no glyph for (Arabic, CJK, emoji in Inter) come from
// whichever installed font has them, or show as a box.
#include <string>
#include <string_view>

namespace host::render::fonts {

inline constexpr std::string_view Text = "Inter";            // weights 100 to 900, with italics
inline constexpr std::string_view Icons = "Material Icons";  // ligatures ("play_arrow") or code points

// The family to lay text out in: `family` when installed, else the default sans. Main thread.
std::string Resolve(std::string_view family);
// Whether fontconfig knows the family. Main thread.
bool Installed(std::string_view family);

}  // namespace host::render::fonts
