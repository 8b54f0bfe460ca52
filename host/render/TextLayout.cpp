/*
 * Lays text out with Pango for a box, answers questions about the result and paints it through
 * Painter::DrawText. The constructor does the work in a fixed order: it cleans or parses the text,
 * searches for a size if asked to shrink, applies the final settings, then derives extents and
 * offsets from them. Pango counts PANGO_SCALE units to the pixel from the layout's own origin, so
 * queries by point and returned rectangles are scaled and shifted by the offsets. Callers count in
 * characters while Pango and the spans count in bytes, with _byteOfIndex between the two.
 * Preferred sizes are measured on copies, which leaves the drawn layout untouched.
 */
#include "host/render/TextLayout.h"

#include "host/render/Painter.h"
#include "host/render/RichText.h"
#include "host/render/detail/Cairo.h"
#include "host/render/detail/Pango.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::render {

// Owns one reference to the Pango layout. Link ranges are bytes of the shown text, the same unit
// Pango's indices use, so LinkAt compares them directly.
struct TextLayout::Native {
  PangoLayout* layout = nullptr;
  struct Link {
    size_t begin, end;
    std::string id;
  };
  std::vector<Link> links;
  std::vector<RichSpan> spans;
  bool colored = false;   // some spans carry their own colour
  int shownLines = 0;     // lines drawn, after max lines
  float shownHeight = 0;  // layout pixels down to the last line drawn
  bool cutLines = false;  // lines past max lines exist but are not drawn
  Rect extent;            // layout pixels, as far as shown
  bool overflows = false;
  // Empty until first asked for. The const getters fill them in, so those calls write to shared
  // state.
  mutable std::optional<float> preferredWidth, preferredHeight;

  ~Native() {
    if (layout) g_object_unref(layout);
  }
};

namespace {

constexpr double Units = PANGO_SCALE;

// Zero, negative, infinite and NaN sides all count as no limit on that axis.
bool Bounded(float v) { return v > 0 && std::isfinite(v); }

std::string Sanitized(std::string_view text) {
  // Replaces invalid bytes, since Pango and the character stepping in the constructor both need
  // valid UTF-8.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(valid);  // stops at a NUL, which Pango would not show anyway
  g_free(valid);
  return out;
}

guint16 Channel16(float v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.f, 1.f) * 65535)); }

// Bold is relative to the label's weight: 400 gives 700, 500 gives 800, and from 600 up it stays
// at 900.
int BoldOf(int weight) { return std::min(900, std::max(700, weight + 300)); }

void SetAttributes(PangoLayout* layout, const TextStyle& style, const std::vector<RichSpan>& spans, float size) {
  PangoAttrList* attrs = pango_attr_list_new();
  // Letter spacing is a fraction of the font size, so it shrinks with the text: 0.05 at size 20 is
  // about one pixel. Without a range set, the attribute covers the whole text.
  if (style.letterSpacing != 0)
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * size * Units)));
  for (const RichSpan& s : spans) {
    // Span ends are exclusive byte offsets, as Pango's are. The list takes ownership of the
    // attribute on insertion.
    auto range = [&](PangoAttribute* a) {
      a->start_index = static_cast<guint>(s.begin);
      a->end_index = static_cast<guint>(s.end);
      pango_attr_list_insert(attrs, a);
    };
    switch (s.kind) {
      case RichSpan::Kind::Color:
        range(pango_attr_foreground_new(Channel16(s.color.r), Channel16(s.color.g), Channel16(s.color.b)));
        // Pango reads an alpha of 0 as not set and would paint the span with the inherited alpha,
        // so a fully transparent colour gets the smallest value above it.
        range(pango_attr_foreground_alpha_new(std::max<guint16>(1, Channel16(s.color.a))));
        break;
      case RichSpan::Kind::Bold:
        range(pango_attr_weight_new(static_cast<PangoWeight>(BoldOf(style.weight))));
        break;
      case RichSpan::Kind::Italic:
        range(pango_attr_style_new(PANGO_STYLE_ITALIC));
        break;
      // Links get no look of their own here; the constructor keeps their ranges for LinkAt.
      case RichSpan::Kind::Link:
        break;
    }
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

void SetFont(PangoLayout* layout, const TextStyle& style, float size) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, fonts::Resolve(style.family).c_str());
  // An absolute size is in pixels, so the screen's resolution does not scale it. The floor of one
  // unit keeps the size above zero.
  pango_font_description_set_absolute_size(font, std::max(1.0, size * Units));
  pango_font_description_set_weight(font, static_cast<PangoWeight>(std::clamp(style.weight, 100, 1000)));
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
}

enum class Pass { Fit, Final };

// Sets everything but the text. A fitting pass wraps at words only and neither ellipsizes nor cuts, so that
// a word wider than the box and a line too many both show as not fitting.
void Configure(PangoLayout* layout, const TextStyle& style, const std::vector<RichSpan>& spans, float size,
               float boxWidth, float boxHeight, Pass pass) {
  // The size search runs this repeatedly on one layout, so whatever depends on the size or the
  // pass is set again each time.
  SetFont(layout, style, size);
  SetAttributes(layout, style, spans, size);
  if (style.lineSpacing > 0 && style.lineSpacing != 1) pango_layout_set_line_spacing(layout, style.lineSpacing);
  // Indexed by the value of `align`, so the order has to match TextAlign; justified text uses the
  // last entry and gets its stretching from the call below.
  static constexpr PangoAlignment Align[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT, PANGO_ALIGN_LEFT};
  pango_layout_set_alignment(layout, Align[static_cast<int>(style.align)]);
  pango_layout_set_justify(layout, style.align == TextAlign::Justify && style.wrap);
  const bool ellipsis = pass == Pass::Final && style.overflow == Overflow::Ellipsis && Bounded(boxWidth);
  const bool wrap = style.wrap && Bounded(boxWidth);
  // A width of -1 lets lines run free; the constructor then places the block in the box itself.
  pango_layout_set_width(layout, wrap || ellipsis ? static_cast<int>(boxWidth * Units) : -1);
  pango_layout_set_wrap(layout, pass == Pass::Fit ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
  pango_layout_set_ellipsize(layout, ellipsis ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  // With an ellipsis, -1 means one line per paragraph, which suits text that does not wrap;
  // without one the height has no effect.
  pango_layout_set_height(layout, -1);
  if (ellipsis && wrap) {
    // A negative height counts lines per paragraph, not for the whole text, so text with newlines
    // can still exceed maxLines; the constructor handles that.
    if (style.maxLines > 0) pango_layout_set_height(layout, -style.maxLines);
    if (Bounded(boxHeight)) {
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      // Pango holds one limit at a time, so the stricter is chosen by measuring with the line
      // limit in place. With maxLines 3 and lines of 20 pixels, a box 50 high replaces the line
      // limit because 60 does not fit, while a box 70 high keeps it.
      if (style.maxLines <= 0 || logical.height > boxHeight * Units)
        pango_layout_set_height(layout, static_cast<int>(boxHeight * Units));
    }
  }
}

bool Fits(PangoLayout* layout, const TextStyle& style, float boxWidth, float boxHeight) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // A hundredth of a pixel, so that rounding to whole Pango units does not count as overflow.
  const double slack = 0.01 * Units;
  if (Bounded(boxWidth) && logical.width > boxWidth * Units + slack) return false;
  if (Bounded(boxHeight) && logical.height > boxHeight * Units + slack) return false;
  return style.maxLines <= 0 || pango_layout_get_line_count(layout) <= style.maxLines;
}

}  // namespace

// Box sides without a limit are stored as 0, which later code reads as unbounded. The size is held
// to at least 0.5, which the clamp of the search range relies on.
TextLayout::TextLayout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight)
    : _style(style),
      _boxWidth(Bounded(boxWidth) ? boxWidth : 0),
      _boxHeight(Bounded(boxHeight) ? boxHeight : 0),
      _fontSize(std::max(0.5f, style.size)),
      _native(std::make_unique<Native>()) {
  Native& n = *_native;
  std::string source = Sanitized(text);
  if (style.password) {
    // One bullet per character, three bytes each in UTF-8, so character i starts at byte 3 * i.
    // This branch comes before rich text, so a password of "<b>" shows three bullets instead of
    // being parsed.
    const glong count = g_utf8_strlen(source.data(), static_cast<gssize>(source.size()));
    _shown.reserve(static_cast<size_t>(count) * 3);
    for (glong i = 0; i < count; ++i) _shown += "\u2022";
  } else if (style.richText) {
    RichText rich = ParseRichText(source);
    // The span offsets refer to this plain text, so it has to be shown unchanged.
    _shown = std::move(rich.plain);
    n.spans = std::move(rich.spans);
    for (const RichSpan& s : n.spans) {
      if (s.kind == RichSpan::Kind::Link) n.links.push_back({s.begin, s.end, s.link});
      if (s.kind == RichSpan::Kind::Color) n.colored = true;
    }
  } else {
    _shown = std::move(source);
  }
  // Records where each character starts, plus one entry for the end so that a caret can stand
  // after the last: "aé" gives 0, 1, 3. The table thus has at least one entry, even for empty
  // text.
  for (const char* p = _shown.c_str(); *p; p = g_utf8_next_char(p)) _byteOfIndex.push_back(p - _shown.c_str());
  _byteOfIndex.push_back(_shown.size());

  n.layout = pango_layout_new(detail::TextContext());
  pango_layout_set_text(n.layout, _shown.data(), static_cast<int>(_shown.size()));

  if (style.shrinkToFit && (Bounded(_boxWidth) || Bounded(_boxHeight))) {
    auto fits = [&](float size) {
      Configure(n.layout, style, n.spans, size, _boxWidth, _boxHeight, Pass::Fit);
      return Fits(n.layout, style, _boxWidth, _boxHeight);
    };
    const float low = std::clamp(style.minSize, 0.5f, _fontSize);
    // The full size is tried first, so text that already fits skips the search and its rounding.
    if (!fits(_fontSize)) {
      float lo = low, hi = _fontSize;
      // From here `lo` fits and `hi` does not, and each halving keeps it so. If even the smallest
      // size does not fit, `lo` stays there and the text overflows at that size.
      if (fits(lo)) {
        for (int i = 0; i < 10 && hi - lo > 0.05f; ++i) {
          const float mid = (lo + hi) / 2;
          (fits(mid) ? lo : hi) = mid;
        }
      }
      // Rounds down to eighths, towards the side that fits: 17.3 becomes 17.25.
      _fontSize = std::floor(lo * 8) / 8;  // a stable size for a stable box, whatever the search's last step
      // Rounding may pass below the minimum: 10.3 would become 10.25 and is put back to 10.3.
      if (_fontSize < low) _fontSize = low;
    }
  }
  // Needed after a search too: the layout still holds the last size tried and the settings of the
  // fitting pass.
  Configure(n.layout, style, n.spans, _fontSize, _boxWidth, _boxHeight, Pass::Final);

  PangoRectangle logical;
  pango_layout_get_extents(n.layout, nullptr, &logical);
  const int lines = pango_layout_get_line_count(n.layout);
  n.shownLines = lines;
  n.shownHeight = static_cast<float>(logical.y + logical.height) / PANGO_SCALE;
  if (style.maxLines > 0 && lines > style.maxLines) {
    // Ellipsis already dropped the extra lines; otherwise they are laid out and not drawn.
    PangoLayoutIter* iter = pango_layout_get_iter(n.layout);
    // The iterator starts on the first line, so a limit of 3 takes two steps to stand on the last
    // line shown.
    for (int i = 1; i < style.maxLines; ++i) pango_layout_iter_next_line(iter);
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    pango_layout_iter_free(iter);
    n.shownLines = style.maxLines;
    n.shownHeight = static_cast<float>(line.y + line.height) / PANGO_SCALE;
    n.cutLines = true;
  }
  n.extent = {static_cast<float>(logical.x) / PANGO_SCALE, static_cast<float>(logical.y) / PANGO_SCALE,
              static_cast<float>(logical.width) / PANGO_SCALE,
              n.shownHeight - static_cast<float>(logical.y) / PANGO_SCALE};

  // Pango aligns lines within its width when it has one; without, the block is placed here.
  if (pango_layout_get_width(n.layout) < 0 && Bounded(_boxWidth)) {
    // Text wider than the box gets a negative offset and spills equally on both sides: 120 in a
    // box of 100 starts at -10.
    if (style.align == TextAlign::Center) _offsetX = (_boxWidth - n.extent.width) / 2;
    if (style.align == TextAlign::Right) _offsetX = _boxWidth - n.extent.width;
  }
  if (Bounded(_boxHeight)) {
    if (style.verticalAlign == VerticalAlign::Middle) _offsetY = (_boxHeight - n.shownHeight) / 2;
    if (style.verticalAlign == VerticalAlign::Bottom) _offsetY = _boxHeight - n.shownHeight;
  }
  // An ellipsis counts as overflow even when what remains fits the box.
  n.overflows = n.cutLines || pango_layout_is_ellipsized(n.layout) ||
                (Bounded(_boxWidth) && n.extent.width > _boxWidth + 0.01f) ||
                (Bounded(_boxHeight) && n.shownHeight > _boxHeight + 0.01f);
}

TextLayout::~TextLayout() = default;

// Relative to the box's top left, not to the Pango layout's origin.
Rect TextLayout::Bounds() const {
  const Rect& e = _native->extent;
  return {e.x + _offsetX, e.y + _offsetY, e.width, e.height};
}

int TextLayout::LineCount() const { return _native->shownLines; }

bool TextLayout::Overflows() const { return _native->overflows; }

float TextLayout::PreferredWidth() const {
  Native& n = *_native;
  if (!n.preferredWidth) {
    PangoLayout* copy = pango_layout_copy(n.layout);
    // With no box and a fitting pass there is neither wrapping nor ellipsis, so this measures the
    // longest line as written, at the style's size and not the shrunk one.
    Configure(copy, _style, n.spans, std::max(0.5f, _style.size), 0, 0, Pass::Fit);
    PangoRectangle logical;
    pango_layout_get_extents(copy, nullptr, &logical);
    g_object_unref(copy);
    n.preferredWidth = static_cast<float>(logical.width) / PANGO_SCALE;
  }
  return *n.preferredWidth;
}

float TextLayout::PreferredHeight() const {
  Native& n = *_native;
  if (!n.preferredHeight) {
    PangoLayout* copy = pango_layout_copy(n.layout);
    TextStyle unlimited = _style;
    // An ellipsis would drop the very lines to be measured. The box width still applies, so the
    // text wraps as it does in the final pass.
    unlimited.overflow = Overflow::Visible;
    Configure(copy, unlimited, n.spans, std::max(0.5f, _style.size), _boxWidth, 0, Pass::Final);
    PangoRectangle logical;
    pango_layout_get_extents(copy, nullptr, &logical);
    float height = static_cast<float>(logical.height) / PANGO_SCALE;
    // Lines past the limit add no height, as they are not shown.
    if (_style.maxLines > 0 && pango_layout_get_line_count(copy) > _style.maxLines) {
      PangoLayoutIter* iter = pango_layout_get_iter(copy);
      for (int i = 1; i < _style.maxLines; ++i) pango_layout_iter_next_line(iter);
      PangoRectangle line;
      pango_layout_iter_get_line_extents(iter, nullptr, &line);
      pango_layout_iter_free(iter);
      height = static_cast<float>(line.y + line.height - logical.y) / PANGO_SCALE;
    }
    g_object_unref(copy);
    n.preferredHeight = height;
  }
  return *n.preferredHeight;
}

// Indices past the end mean the end.
size_t TextLayout::ByteOf(size_t index) const { return _byteOfIndex[std::min(index, Length())]; }

size_t TextLayout::IndexOfByte(size_t byte) const {
  // Finds the last character starting at or before `byte`: with starts 0, 1, 3, byte 2 gives
  // character 1. The first entry is 0, so subtracting one cannot go below zero.
  auto it = std::upper_bound(_byteOfIndex.begin(), _byteOfIndex.end(), byte);
  return static_cast<size_t>(it - _byteOfIndex.begin()) - 1;
}

std::optional<std::string> TextLayout::LinkAt(Point p) const {
  const Native& n = *_native;
  if (n.links.empty()) return std::nullopt;
  const double x = (p.x - _offsetX) * Units, y = (p.y - _offsetY) * Units;
  // Lines past the limit are still in the Pango layout and would otherwise be hit although they
  // are not drawn.
  if (y >= n.shownHeight * Units) return std::nullopt;
  int index = 0, trailing = 0;
  // False means the point is outside the text; `index` then holds the nearest character, which
  // must not count as a link.
  if (!pango_layout_xy_to_index(n.layout, static_cast<int>(x), static_cast<int>(y), &index, &trailing))
    return std::nullopt;
  // Links are in order of their opening tags, so with nested ones the outer link wins.
  for (const auto& link : n.links)
    if (static_cast<size_t>(index) >= link.begin && static_cast<size_t>(index) < link.end) return link.id;
  return std::nullopt;
}

// The rectangle has no width; the painter of the caret picks one. The strong position is where
// text in the paragraph's own direction would go in.
Rect TextLayout::CaretRect(size_t index) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(_native->layout, static_cast<int>(ByteOf(index)), &strong, nullptr);
  return {static_cast<float>(strong.x) / PANGO_SCALE + _offsetX, static_cast<float>(strong.y) / PANGO_SCALE + _offsetY,
          0, static_cast<float>(strong.height) / PANGO_SCALE};
}

size_t TextLayout::IndexAt(Point p) const {
  int index = 0, trailing = 0;
  // The result is ignored on purpose, unlike in LinkAt: for a point outside, Pango still gives the
  // nearest position, which is what a click beside the text needs. `trailing` is above zero past
  // the middle of a character, which puts the caret after it.
  pango_layout_xy_to_index(_native->layout, static_cast<int>((p.x - _offsetX) * Units),
                           static_cast<int>((p.y - _offsetY) * Units), &index, &trailing);
  return std::min(Length(), IndexOfByte(static_cast<size_t>(index)) + static_cast<size_t>(trailing));
}

std::vector<Rect> TextLayout::SelectionRects(size_t begin, size_t end) const {
  std::vector<Rect> out;
  // The ends may come in either order, as when a selection is dragged backwards.
  if (begin > end) std::swap(begin, end);
  const int b0 = static_cast<int>(ByteOf(begin)), b1 = static_cast<int>(ByteOf(end));
  if (b0 == b1) return out;
  PangoLayoutIter* iter = pango_layout_get_iter(_native->layout);
  int lineNumber = 0;
  do {
    // Counts lines before the skip below, so lines ahead of the selection count towards the limit
    // as well.
    if (_native->cutLines && lineNumber++ >= _style.maxLines) break;
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    // In a do-while loop `continue` goes to the condition, which still moves the iterator on.
    if (line->start_index >= b1 || line->start_index + line->length < b0) continue;
    PangoRectangle extent;
    pango_layout_iter_get_line_extents(iter, nullptr, &extent);
    int* ranges = nullptr;
    int count = 0;
    // The range is held to the line's own bytes, because Pango stretches one that runs past the
    // line to the edge of the layout.
    pango_layout_line_get_x_ranges(line, std::max(b0, line->start_index),
                                   std::min(b1, line->start_index + line->length), &ranges, &count);
    // One line can give several ranges, since a selection in text of mixed direction may be split
    // on screen.
    for (int i = 0; i < count; ++i) {
      if (ranges[2 * i + 1] <= ranges[2 * i]) continue;
      out.push_back({static_cast<float>(ranges[2 * i]) / PANGO_SCALE + _offsetX,
                     static_cast<float>(extent.y) / PANGO_SCALE + _offsetY,
                     static_cast<float>(ranges[2 * i + 1] - ranges[2 * i]) / PANGO_SCALE,
                     static_cast<float>(extent.height) / PANGO_SCALE});
    }
    g_free(ranges);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return out;
}

void Painter::DrawText(const TextLayout& layout, Point boxOrigin) { DrawText(layout, boxOrigin, layout.Style().color); }

// Everything between Save and Restore works in the box's coordinates, so the clips and the text
// share one origin.
void Painter::DrawText(const TextLayout& layout, Point boxOrigin, Color color) {
  if (color.a <= 0 || layout.Length() == 0) return;
  cairo_t* cr = detail::PainterAccess::Context(*this);
  const TextLayout::Native& n = layout.Impl();
  const Size box = layout.Box();
  const Rect bounds = layout.Bounds();
  Save();
  Translate(boxOrigin.x, boxOrigin.y);
  // An axis without a limit gets a span from -1e6 to 1e6, so it is clipped in name only.
  if (layout.Style().overflow == Overflow::Clip)
    ClipRect({box.width > 0 ? 0 : -1e6f, box.height > 0 ? 0 : -1e6f, box.width > 0 ? box.width : 2e6f,
              box.height > 0 ? box.height : 2e6f});
  // Pango draws the whole layout, lines past the limit included, so the clip ends at the last line
  // shown: with a bottom of 40 it reaches from -1e6 down to 40.
  if (n.cutLines) ClipRect({-1e6f, -1e6f, 2e6f, 1e6f + bounds.Bottom()});
  // Spans with colours of their own would not fade with the label's alpha; a layer fades them together.
  const bool layer = n.colored && color.a < 1;
  if (layer) PushGroup();
  // Inside a layer the text is painted opaque and PopGroup applies the alpha; using it here too
  // would fade the text twice, 0.5 becoming 0.25.
  cairo_set_source_rgba(cr, color.r, color.g, color.b, layer ? 1 : color.a);
  // The extent cancels out of the bounds and leaves the alignment offsets, which is where the
  // layout's origin belongs.
  cairo_move_to(cr, bounds.x - n.extent.x, bounds.y - n.extent.y);
  pango_cairo_show_layout(cr, n.layout);
  if (layer) PopGroup(color.a);
  Restore();
}

}  // namespace host::render
