/*
 * Lays text out at the pixel size it is painted at and finds the link under a click. The setters
 * edit a copy of the style and hand it to SetStyle, which drops changes that change nothing. Paint
 * and LayoutNow both go through Build, which takes a layout from the shared cache and keeps it
 * with its scale; OnPointerClick then reads that pair.
 */
#include "host/ui/Text.h"

#include "host/render/Painter.h"
#include "host/render/RichText.h"
#include "host/render/TextLayoutCache.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/detail/System.h"

#include <cmath>

namespace host::ui {

namespace {
// The square root of the area scale: 2 across and 8 up give 4. Rotation does not affect it, and
// the absolute value copes with mirroring.
float WorldScale(const RectTransform& rect) {
  const Affine& m = rect.LocalToWorld();
  return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}
}  // namespace

Text::Text() {
  _style.verticalAlign = render::VerticalAlign::Middle;
  _style.size = 40;
  // Labels rarely take pointers; links switch it on where they are wanted.
  SetRaycastTarget(false);
}

Text::~Text() = default;

void Text::SetText(std::string text) {
  if (_text == text) return;
  _text = std::move(text);
  // New text may want a different size, so layout is marked as well as the painting.
  detail::MarkLayoutDirty(GetNode());
  SetDirty();
}

void Text::SetStyle(const render::TextStyle& style) {
  if (_style == style) return;
  _style = style;
  detail::MarkLayoutDirty(GetNode());
  SetDirty();
}

void Text::SetFontSize(float size) {
  auto s = _style;
  s.size = size;
  SetStyle(s);
}

void Text::SetWeight(int weight) {
  auto s = _style;
  s.weight = weight;
  SetStyle(s);
}

void Text::SetAlignment(render::TextAlign align, render::VerticalAlign vertical) {
  auto s = _style;
  s.align = align, s.verticalAlign = vertical;
  SetStyle(s);
}

void Text::SetRichText(bool on) {
  auto s = _style;
  s.richText = on;
  SetStyle(s);
  // Links need pointer events, which the constructor switches off. Turning rich text off leaves
  // the raycast flag alone.
  if (on) SetRaycastTarget(true);
}

void Text::SetShrinkToFit(bool on, float minSize) {
  auto s = _style;
  s.shrinkToFit = on, s.minSize = minSize;
  SetStyle(s);
}

void Text::SetOverflow(render::Overflow overflow) {
  auto s = _style;
  s.overflow = overflow;
  SetStyle(s);
}

void Text::SetWrap(bool wrap) {
  auto s = _style;
  s.wrap = wrap;
  SetStyle(s);
}

std::string Text::ShownText() const { return _style.richText ? render::ParseRichText(_text).plain : _text; }

const render::TextLayout& Text::Build(float k) {
  host::Rect r = Rect().rect();
  render::TextStyle s = _style;
  // At k = 1.5 a size of 40 becomes 60 and a box 200 wide becomes 300, so the layout comes out in
  // pixels. _pixelScale must always belong to _layout, or clicks would be mapped wrongly.
  s.size *= k, s.minSize *= k;
  _layout = detail::Layouts().Get(_text, s, r.width * k, r.height * k);
  _pixelScale = k;
  return *_layout;
}

const render::TextLayout& Text::LayoutNow() {
  Canvas* canvas = Canvas::RootOf(GetNode());
  return Build((canvas ? canvas->ScaleFactor() : 1.f) * WorldScale(Rect()));
}

Vec2 Text::PreferredSize(float width) const {
  render::TextStyle s = _style;
  // Measured in local units at the full font size; shrinking would hide how much room the text
  // wants. Rounding up keeps a fraction of a unit from being cut off.
  s.shrinkToFit = false;
  auto measure = detail::Layouts().Get(_text, s, s.wrap ? width : 0, 0);
  return {std::ceil(measure->PreferredWidth()), std::ceil(measure->PreferredHeight())};
}

void Text::Paint(const PaintContext& ctx) {
  if (_text.empty()) return;
  Color c = ctx.Fade(EffectiveColor());
  if (c.a <= 0) return;
  ctx.painter.DrawText(Build(ctx.scale), {ctx.box.x, ctx.box.y}, c);
}

void Text::OnPointerClick(PointerEvent& e) {
  if (!_style.richText || !_layout) return;
  Vec2 local = ScreenToLocal(Rect(), e.position);
  host::Rect r = Rect().rect();
  // Local y grows upwards but the layout's grows down from the top. With r.x = -100, yMax 20 and
  // scale 2, local (-90, 15) becomes (20, 10).
  render::Point p{(local.x - r.x) * _pixelScale, (r.yMax() - local.y) * _pixelScale};
  if (auto link = _layout->LinkAt(p)) _linkClicked.Raise(*link);
}

// Link handlers and the built layout are not carried over; the copy builds its own when first
// needed.
std::unique_ptr<Component> Text::Clone() const {
  auto copy = std::make_unique<Text>();
  copy->_text = _text, copy->_style = _style;
  copy->SetColor(color());
  copy->SetRaycastTarget(raycastTarget());
  return copy;
}

}  // namespace host::ui
