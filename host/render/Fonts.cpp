#include "host/render/Fonts.h"

#include "host/core/Log.h"
#include "host/render/detail/Pango.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>

namespace host::render {
namespace {

// Where Debian's font packages put the two families, for a fontconfig set up without the system folders.
constexpr const char* PackageFolders[] = {
    "/usr/share/fonts/opentype/inter",
    "/usr/share/fonts/woff/material-design-icons-iconfont",
    "/usr/share/fonts/truetype/material-design-icons-iconfont",
};

constexpr const char* DefaultSans = "sans-serif";

bool Known(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  const bool found = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// Font state is immutable once made and costs a font scan to make, so it lives for the process rather than
// for one host; nothing in it is the application's state.
struct FontState {
  FcConfig* config = nullptr;
  std::map<std::string, bool, std::less<>> known;
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;

  FontState() {
    FcInit();
    config = FcConfigGetCurrent();
    if (!Known(config, std::string(fonts::Text)) || !Known(config, std::string(fonts::Icons))) {
      for (const char* folder : PackageFolders) FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder));
    }
    map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(map);
    // Unhinted advances keep a label's width proportional to its size, which shrinking to fit relies on;
    // slight vertical hinting keeps the strokes crisp.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
  }
};

FontState& Fonts() {
  static FontState* state = new FontState();
  return *state;
}

}  // namespace

namespace detail {
PangoContext* TextContext() { return Fonts().context; }
}  // namespace detail

bool fonts::Installed(std::string_view family) {
  FontState& s = Fonts();
  if (auto it = s.known.find(family); it != s.known.end()) return it->second;
  const bool found = Known(s.config, std::string(family));
  s.known.emplace(std::string(family), found);
  if (!found) log::Warn("font family \"{}\" is not installed; using the default sans", family);
  return found;
}

std::string fonts::Resolve(std::string_view family) {
  return Installed(family) ? std::string(family) : std::string(DefaultSans);
}

}  // namespace host::render
