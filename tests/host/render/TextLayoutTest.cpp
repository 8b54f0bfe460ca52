/*
 * Checks TextLayout by what it measures and what it paints, then the cache that hands finished
 * layouts out again. Most tests build a layout from a text, a style and a box, and read its
 * bounds, line count or caret positions; the ones that need pixels draw it through a Painter onto
 * a Surface and scan that. Glyph widths depend on the installed fonts, so expectations are mostly
 * comparisons between layouts, or ranges with a small tolerance. A box width of 0 sets no limit on
 * the line.
 */
#include "host/core/Log.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "host/render/TextLayout.h"
#include "host/render/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <string>

using namespace host::render;

namespace {

TextStyle Style(float size = 20) {
  TextStyle s;
  s.size = size;
  return s;
}

// Whether any pixel of the surface matches.
template <class Pred>
bool Any(const Surface& s, Pred pred) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (pred(s.PixelAt(x, y))) return true;
  return false;
}

TEST(FontsTest, BothFamiliesAreInstalledAndAMissingOneWarnsOnce) {
  EXPECT_TRUE(fonts::Installed(fonts::Text));
  EXPECT_TRUE(fonts::Installed(fonts::Icons));
  // Resolve and the layout below both ask for the missing family, so a total of 1 shows that the
  // second lookup stays quiet.
  int warnings = 0;
  const int id = host::log::AddListener([&](host::log::Level level, std::string_view) {
    if (level == host::log::Level::Warn) ++warnings;
  });
  EXPECT_EQ(fonts::Resolve("Rondix Missing Family"), "sans-serif");
  TextStyle missing = Style();
  missing.family = "Rondix Missing Family";
  TextLayout layout("still drawn", missing, 0, 0);
  // The listener captures the local counter by reference, so it has to go before this function
  // returns.
  host::log::RemoveListener(id);
  EXPECT_EQ(warnings, 1);
  EXPECT_GT(layout.Bounds().width, 20);
}

TEST(TextLayoutTest, ShrinkToFitFindsTheLargestSizeThatFits) {
  TextStyle s = Style(32);
  s.wrap = false;
  s.shrinkToFit = true;
  s.minSize = 6;
  TextLayout shortLabel("Go", s, 120, 40);
  // The label already fits at 32, so the requested size is kept.
  EXPECT_EQ(shortLabel.FontSize(), 32);

  const std::string text = "A label far too long for its box";
  TextLayout fitted(text, s, 120, 40);
  EXPECT_LT(fitted.FontSize(), 32);
  EXPECT_GE(fitted.FontSize(), 6);
  EXPECT_LE(fitted.Bounds().width, 120);
  EXPECT_FALSE(fitted.Overflows());
  TextStyle bigger = s;
  bigger.shrinkToFit = false;
  // Half a unit above the size found must already be too wide, so the search may stop short of the
  // true limit by less than that.
  bigger.size = fitted.FontSize() + 0.5f;
  EXPECT_GT(TextLayout(text, bigger, 120, 40).Bounds().width, 120);  // the largest, not just one that fits

  // Wrapped: shrinks until whole words fit on the lines the box has room for.
  s.wrap = true;
  TextLayout wrapped("Extraordinarily long words", s, 100, 60);
  EXPECT_LE(wrapped.Bounds().width, 100);
  EXPECT_LE(wrapped.Bounds().height, 60);

  s.minSize = 30;  // cannot fit: stays at the minimum and says so
  TextLayout floor(text, s, 120, 40);
  EXPECT_EQ(floor.FontSize(), 30);
  EXPECT_TRUE(floor.Overflows());
}

TEST(TextLayoutTest, WrappingGrowsTheHeightAndMeasuresForFitters) {
  const std::string text = "Wrapping text grows downwards as the box gets narrower";
  TextLayout wide(text, Style(), 2000, 0);
  TextLayout narrow(text, Style(), 120, 0);
  EXPECT_EQ(wide.LineCount(), 1);
  EXPECT_GT(narrow.LineCount(), 3);
  // The narrow text has at least four lines, hence more than three times the height of one.
  EXPECT_GT(narrow.Bounds().height, wide.Bounds().height * 3);
  EXPECT_LE(narrow.Bounds().width, 120);
  // PreferredWidth ignores the wrapping and gives the width of the text on one line, while
  // PreferredHeight is the height at the box's own width.
  EXPECT_NEAR(narrow.PreferredWidth(), wide.Bounds().width, 0.5f);
  EXPECT_NEAR(narrow.PreferredHeight(), narrow.Bounds().height, 0.5f);

  // Without wrapping, a line longer than the box still counts as one; an explicit newline breaks
  // it all the same.
  TextStyle single = Style();
  single.wrap = false;
  EXPECT_EQ(TextLayout(text, single, 120, 0).LineCount(), 1);
  EXPECT_EQ(TextLayout("one\ntwo", single, 120, 0).LineCount(), 2);

  TextStyle spaced = Style();
  // Caret 4 stands before the "t" of "two", as "one" and the newline take indices 0 to 3.
  spaced.lineSpacing = 2;
  // The second line starts twice as far down.
  EXPECT_NEAR(TextLayout("one\ntwo", spaced, 0, 0).CaretRect(4).y,
              TextLayout("one\ntwo", Style(), 0, 0).CaretRect(4).y * 2, 0.5f);
  // The value works as a fraction of the font size: 0.2 of 20 is 4 per letter, or 24 over the six
  // gaps in "letters". Taken as pixels it would add under 2 and miss the margin of 20.
  spaced.letterSpacing = 0.2f;
  EXPECT_GT(TextLayout("letters", spaced, 0, 0).Bounds().width,
            TextLayout("letters", Style(), 0, 0).Bounds().width + 20);
}

TEST(TextLayoutTest, OverflowCutsOrEllipsizes) {
  const std::string text = "One two three four five six seven eight nine ten eleven twelve";
  TextStyle s = Style();
  s.maxLines = 2;
  TextLayout cut(text, s, 150, 0);
  EXPECT_EQ(cut.LineCount(), 2);
  EXPECT_TRUE(cut.Overflows());
  EXPECT_LT(cut.Bounds().height, cut.PreferredHeight() + 0.5f);

  s.overflow = Overflow::Ellipsis;
  TextLayout ellipsized(text, s, 150, 0);
  EXPECT_EQ(ellipsized.LineCount(), 2);
  EXPECT_TRUE(ellipsized.Overflows());
  // With no line count and no wrapping, the width of 150 is what forces the cut; "short" fits the
  // same box and must not report an overflow.
  s.maxLines = 0;
  s.wrap = false;
  TextLayout oneLine(text, s, 150, 30);
  EXPECT_LE(oneLine.Bounds().width, 150);
  EXPECT_TRUE(oneLine.Overflows());
  EXPECT_FALSE(TextLayout("short", s, 150, 30).Overflows());

  // Clipped text paints nothing outside its box.
  s.overflow = Overflow::Clip;
  // The surface is 200 pixels wider than the text's box, which leaves room to catch anything
  // painted past the edge.
  Surface surface(300, 40);
  {
    Painter p(surface);
    p.DrawText(TextLayout(text, s, 100, 40), {0, 0});
  }
  // Without this check the loop below would also pass on a surface where nothing was drawn.
  EXPECT_TRUE(Any(surface, [](Color c) { return c.a > 0.5f; }));
  for (int y = 0; y < 40; ++y)
    for (int x = 100; x < 300; ++x) ASSERT_EQ(surface.PixelAt(x, y).a, 0) << x << "," << y;
}

TEST(TextLayoutTest, AlignsInsideItsBox) {
  struct Case {
    TextAlign align;
    VerticalAlign vertical;
    bool wrap;
    float left, top;  // fractions of the free space before the text
  };
  const Case cases[] = {
      {TextAlign::Left, VerticalAlign::Top, true, 0, 0},
      {TextAlign::Center, VerticalAlign::Middle, true, 0.5f, 0.5f},
      {TextAlign::Right, VerticalAlign::Bottom, true, 1, 1},
      {TextAlign::Center, VerticalAlign::Top, false, 0.5f, 0},
      {TextAlign::Right, VerticalAlign::Middle, false, 1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.align) << " " << static_cast<int>(c.vertical) << " "
                                    << c.wrap);
    TextStyle s = Style();
    s.align = c.align;
    s.verticalAlign = c.vertical;
    s.wrap = c.wrap;
    TextLayout layout("Middle", s, 300, 100);
    const Rect b = layout.Bounds();
    // Text 60 wide in the 300 box leaves 240 free, so a left of 0.5 puts it at x = 120 and a left
    // of 1 at 240.
    EXPECT_NEAR(b.x, (300 - b.width) * c.left, 1);
    EXPECT_NEAR(b.y, (100 - b.height) * c.top, 1);
  }
}

TEST(TextLayoutTest, RichTextOnlyWhenAskedAndUserTextIsNeverMarkup) {
  const std::string hostile = "<span foreground='red'>&amp;</span> <b>x</b>";
  TextLayout plain(hostile, Style(), 0, 0);
  EXPECT_EQ(plain.Shown(), hostile);
  // Length counts code points; this string is ASCII, so its byte count is the same number.
  EXPECT_EQ(plain.Length(), hostile.size());

  TextStyle rich = Style();
  rich.richText = true;
  TextLayout marked(hostile, rich, 0, 0);
  // Only the bold tags go: the span tag and the entity mean nothing to the rich text parser and
  // are shown as typed.
  EXPECT_EQ(marked.Shown(), "<span foreground='red'>&amp;</span> x");

  Surface s(200, 40);
  {
    Painter p(s);
    p.DrawText(TextLayout("<color=#FF0000>RED</color>", rich, 0, 0), {0, 0});
    p.DrawText(TextLayout("<color=#FF0000>RED</color>", Style(), 0, 0), {0, 0});  // white, over it
  }
  EXPECT_TRUE(Any(s, [](Color c) { return c.a > 0.9f && c.g > 0.9f; }));  // the literal tags drawn in white
  // The red text gets a surface to itself, since the white drawn on the first one would defeat the
  // check that no green appears.
  Surface red(100, 40);
  {
    Painter p(red);
    p.DrawText(TextLayout("<color=#FF0000>RED</color>", rich, 0, 0), {0, 0});
  }
  EXPECT_TRUE(Any(red, [](Color c) { return c.a > 0.9f && c.r > 0.9f; }));
  EXPECT_FALSE(Any(red, [](Color c) { return c.a > 0.1f && c.g > 0.2f; }));

  // The style itself is unchanged from rich; the extra width has to come from the tag alone.
  TextStyle bold = rich;
  EXPECT_GT(TextLayout("<b>heavy words</b>", bold, 0, 0).Bounds().width,
            TextLayout("heavy words", bold, 0, 0).Bounds().width);
}

TEST(TextLayoutTest, LinksAreFoundUnderThePoint) {
  TextStyle s = Style();
  s.richText = true;
  s.align = TextAlign::Center;
  TextLayout layout("Read the <link=tos>terms</link> and <link=\"privacy\">privacy</link> pages", s, 400, 0);
  ASSERT_EQ(layout.Shown(), "Read the terms and privacy pages");
  // Takes offsets into the shown text, not the markup, and gives the point halfway between two
  // carets, so both must lie on one line. "Read the " is nine characters long, which puts "terms"
  // at 9 to 14 and "privacy" at 19 to 26.
  auto middleOf = [&](size_t begin, size_t end) {
    const Rect a = layout.CaretRect(begin), b = layout.CaretRect(end);
    return Point{(a.x + b.x) / 2, a.y + a.height / 2};
  };
  EXPECT_EQ(layout.LinkAt(middleOf(9, 14)), "tos");
  EXPECT_EQ(layout.LinkAt(middleOf(19, 26)), "privacy");
  EXPECT_EQ(layout.LinkAt(middleOf(0, 4)), std::nullopt);
  // Directly under the link but past the last line: snapping to the nearest line would return
  // "tos" here.
  const Point below = {middleOf(9, 14).x, layout.Bounds().Bottom() + 5};
  EXPECT_EQ(layout.LinkAt(below), std::nullopt);
  EXPECT_EQ(layout.LinkAt({1, middleOf(9, 14).y}), std::nullopt);  // left of the centred line
}

TEST(TextLayoutTest, CaretsIndicesAndSelectionsCountCodePoints) {
  const std::string text = "héllo wörld";  // two characters of two bytes
  TextLayout layout(text, Style(), 0, 0);
  // Eleven characters in thirteen bytes, so an index that counted bytes fails at once.
  ASSERT_EQ(layout.Length(), 11u);
  float last = -1;
  // There is one caret more than there are characters, hence the inclusive end; last starts at -1
  // so that a first caret at x = 0 passes the strict comparison.
  for (size_t i = 0; i <= layout.Length(); ++i) {
    const Rect caret = layout.CaretRect(i);
    EXPECT_GT(caret.x, last) << i;
    EXPECT_GT(caret.height, 15);
    last = caret.x;
    // Half a pixel past a caret is still nearer to it than to the next one, so hit testing must
    // give back the same index.
    EXPECT_EQ(layout.IndexAt({caret.x + 0.5f, caret.y + caret.height / 2}), i);
  }
  // Points outside the text clamp to its first or last index.
  EXPECT_EQ(layout.IndexAt({-50, -50}), 0u);
  EXPECT_EQ(layout.IndexAt({5000, 10}), layout.Length());

  // The rectangle runs from the caret at the first index to the caret at the second, and an empty
  // range gives none.
  const auto one = layout.SelectionRects(1, 4);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].x, layout.CaretRect(1).x, 0.5f);
  EXPECT_NEAR(one[0].Right(), layout.CaretRect(4).x, 0.5f);
  EXPECT_TRUE(layout.SelectionRects(3, 3).empty());

  TextLayout wrapped("first line second line", Style(), 90, 0);
  ASSERT_GE(wrapped.LineCount(), 2);
  // The second line begins at index 11, so 2 to 15 starts on one line and ends on the next, with a
  // rectangle for each.
  const auto two = wrapped.SelectionRects(2, 15);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_GT(two[1].y, two[0].y);

  TextStyle password = Style();
  password.password = true;
  TextLayout secret("pässwörd", password, 0, 0);
  // Eight characters in ten bytes give eight bullets, and carets are placed among the bullets.
  EXPECT_EQ(secret.Length(), 8u);
  EXPECT_EQ(secret.Shown(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_LT(secret.CaretRect(3).x, secret.CaretRect(4).x);
}

TEST(TextLayoutTest, OtherScriptsIconsAndBadBytesLayOutSafely) {
  TextStyle s = Style();
  // The last string isn't valid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 opens a two-byte
  // sequence that the string ends without completing.
  for (const char* text : {"مرحبا بالعالم", "你好，世界", "🎹🥁🎸", "mixed مرحبا 你好 🎹", "bad \xff\xfe bytes \xc3"}) {
    SCOPED_TRACE(text);
    TextLayout layout(text, s, 200, 0);
    EXPECT_GT(layout.Bounds().width, 5);
    Surface surface(200, 60);
    Painter p(surface);
    // No pixels are compared; drawing these strings just has to get through.
    p.DrawText(layout, {0, 0});
  }
  EXPECT_EQ(TextLayout("a\xff", s, 0, 0).Shown(), "a\uFFFD");

  TextStyle icons = Style(24);
  icons.family = fonts::Icons;
  const float ligature = TextLayout("play_arrow", icons, 0, 0).Bounds().width;
  EXPECT_NEAR(ligature, 24, 1);  // one glyph, not ten letters
  EXPECT_NEAR(TextLayout("\ue037", icons, 0, 0).Bounds().width, ligature, 0.5f);
}

TEST(TextLayoutCacheTest, ReusesLayoutsWhateverTheirColour) {
  // Room for two layouts, so a third distinct key pushes one out.
  TextLayoutCache cache(2);
  TextStyle s = Style();
  auto a = cache.Get("label", s, 100, 20);
  // Colour is left out of the key: the same layout comes back and nothing new is built, even with
  // another alpha.
  s.color = Color{1, 0, 0, 0.5f};
  EXPECT_EQ(cache.Get("label", s, 100, 20), a);
  EXPECT_EQ(cache.Built(), 1u);
  EXPECT_NE(cache.Get("label", s, 101, 20), a);
  s.weight = 700;
  cache.Get("label", s, 100, 20);  // the first, least recently used, goes
  EXPECT_EQ(cache.Size(), 2u);
  s.weight = 400;
  EXPECT_NE(cache.Get("label", s, 100, 20), a);
  // Each miss builds once: width 100, width 101, weight 700, then weight 400 after the eviction.
  EXPECT_EQ(cache.Built(), 4u);
}

}  // namespace
