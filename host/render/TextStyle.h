#pragma once
// How a piece of text is set.
#include "host/render/Color.h"
#include "host/render/Fonts.h"

#include <cstddef>
#include <string>

namespace host::render {

enum class TextAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom };
enum class Overflow {
  Visible,   // text past the box is drawn
  Clip,      // cut at the box
  Ellipsis,  // the last line that fits ends in "…"
};

struct TextStyle {
  std::string family{fonts::Text};
  float size = 16;   // pixels
  int weight = 400;  // 100 (thin) to 900 (black)
  bool italic = false;
  Color color = colors::White;
  TextAlign align = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;
  Overflow overflow = Overflow::Visible;
  float lineSpacing = 1;    // times the font's own line height
  float letterSpacing = 0;  // extra space after each character, in ems, so it follows the size
  int maxLines = 0;         // 0 for any number
  // Honours the small markup of RichText.h; otherwise every character is shown as it is.
  bool richText = false;
  // The largest size from `minSize` up to `size` at which the text fits its box, whole words on a line.
  bool shrinkToFit = false;
  float minSize = 8;
  bool password = false;  // one bullet per character

  bool operator==(const TextStyle&) const = default;
};

// Layouts do not depend on the colour, so these leave it out: a label fading in reuses its layout.
bool SameLayout(const TextStyle& a, const TextStyle& b);
size_t LayoutHash(const TextStyle& style);

}  // namespace host::render
