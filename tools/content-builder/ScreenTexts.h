#pragma once
// The server-driven screens in another language: the same pages with each label's text taken from a table of
// the language's texts by the label's view id, so that layout and wording stay in one place each.
#include <filesystem>

namespace rondix::content {

// Copies the configuration folder `screens` to `out` with every label's text replaced by the one `texts` (a
// {"items": [{"key": view id, "value": text}]} file) gives. A label the table leaves out, or an entry that
// names no label, fails the build: a page must not fall back to English without anyone noticing.
void TranslateScreens(const std::filesystem::path& screens, const std::filesystem::path& texts,
                      const std::filesystem::path& out);

}  // namespace rondix::content
