/*
 * Compares and hashes styles with the colour left out, so that equal styles in this sense hash
 * alike.
 */
#include "host/render/TextStyle.h"

#include <functional>

namespace host::render {

bool SameLayout(const TextStyle& a, const TextStyle& b) {
  // Borrowing a's colour lets the defaulted comparison cover every other field, including ones
  // added later.
  TextStyle c = b;
  c.color = a.color;
  return a == c;
}

// A field that SameLayout ignores must stay out of here.
size_t LayoutHash(const TextStyle& s) {
  size_t h = std::hash<std::string>{}(s.family);
  auto mix = [&h](auto v) { h ^= std::hash<decltype(v)>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(s.size);
  mix(s.weight);
  mix(s.italic);
  mix(static_cast<int>(s.align));
  mix(static_cast<int>(s.verticalAlign));
  mix(s.wrap);
  mix(static_cast<int>(s.overflow));
  mix(s.lineSpacing);
  mix(s.letterSpacing);
  mix(s.maxLines);
  mix(s.richText);
  mix(s.shrinkToFit);
  mix(s.minSize);
  mix(s.password);
  return h;
}

}  // namespace host::render
