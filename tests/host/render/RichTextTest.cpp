/*
 * Feeds markup strings to ParseRichText and checks what comes back: the plain text left once the
 * recognised tags are taken out, and the spans recording which stretch of that text each tag
 * styled. Colour values have a test of their own, because the table compares just kind, range and
 * link.
 */
#include "host/render/RichText.h"

#include <gtest/gtest.h>

using namespace host::render;
using Kind = RichSpan::Kind;

namespace {

// Offsets count in the plain text, with end exclusive: "a <b>bold</b> word" becomes "a bold word",
// so its span is 2 to 6.
struct Want {
  Kind kind;
  size_t begin, end;
  std::string link = {};
};

TEST(RichTextTest, HonoursOnlyItsOwnTags) {
  struct Case {
    const char* markup;
    const char* plain;
    std::vector<Want> spans;
  };
  // Spans are expected in the order their tags open, so an outer colour comes before the one
  // nested in it. A tag with a bad value, such as a three-digit colour or an empty link, stays in
  // the text as typed.
  const Case cases[] = {
      {"plain", "plain", {}},
      {"a <b>bold</b> word", "a bold word", {{Kind::Bold, 2, 6}}},
      {"<B>up</B><I>it</I>", "upit", {{Kind::Bold, 0, 2}, {Kind::Italic, 2, 4}}},
      {"<color=#FF0000>red</color>", "red", {{Kind::Color, 0, 3}}},
      {"<color=#FF000080>x</color>", "x", {{Kind::Color, 0, 1}}},
      {"<link=tos>terms</link>", "terms", {{Kind::Link, 0, 5, "tos"}}},
      {"<link=\"a b\">x</link>", "x", {{Kind::Link, 0, 1, "a b"}}},
      {"<b><i>both</i></b>", "both", {{Kind::Bold, 0, 4}, {Kind::Italic, 0, 4}}},
      {"<b>open to the end", "open to the end", {{Kind::Bold, 0, 15}}},
      {"closed </b>alone", "closed </b>alone", {}},
      {"<span>&amp;</span>", "<span>&amp;</span>", {}},
      {"<color=red>x</color>", "<color=red>x</color>", {}},
      {"<color=#FFF>x", "<color=#FFF>x", {}},
      {"<link=>x</link>", "<link=>x</link>", {}},
      {"a < b and c > d", "a < b and c > d", {}},
      {"<<b>x</b>", "<x", {{Kind::Bold, 1, 2}}},
      {"<b>", "", {}},
      {"<color=#00FF00>g<color=#0000FF>b</color>g</color>", "gbg", {{Kind::Color, 0, 3}, {Kind::Color, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    RichText r = ParseRichText(c.markup);
    EXPECT_EQ(r.plain, c.plain);
    ASSERT_EQ(r.spans.size(), c.spans.size());
    for (size_t i = 0; i < c.spans.size(); ++i) {
      EXPECT_EQ(r.spans[i].kind, c.spans[i].kind) << i;
      EXPECT_EQ(r.spans[i].begin, c.spans[i].begin) << i;
      EXPECT_EQ(r.spans[i].end, c.spans[i].end) << i;
      EXPECT_EQ(r.spans[i].link, c.spans[i].link) << i;
    }
  }
}

TEST(RichTextTest, ColoursCarryTheirAlpha) {
  RichText r = ParseRichText("<color=#9695FF80>q</color>");
  ASSERT_EQ(r.spans.size(), 1u);
  EXPECT_EQ(r.spans[0].color, Color::Rgba8(0x96, 0x95, 0xff, 0x80));
}

}  // namespace
