#pragma once
// The markup of rich labels, and only this:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <b> ... </b>, <i> ... </i>, <link=ID> ... </link>
// Tag names are case-insensitive; a link id may be quoted. Anything else, including an unknown or malformed
// tag, a closing tag with nothing open and entities such as "&amp;", stays in the text as written. Tags left
// open run to the end. Any thread.
#include "host/render/Color.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host::render {

struct RichSpan {
  enum class Kind { Color, Bold, Italic, Link };
  Kind kind;
  size_t begin = 0, end = 0;  // bytes of the plain text
  Color color;                // Color spans
  std::string link;           // Link spans
};

struct RichText {
  std::string plain;
  std::vector<RichSpan> spans;  // in order of their opening tags
};

RichText ParseRichText(std::string_view markup);

}  // namespace host::render
