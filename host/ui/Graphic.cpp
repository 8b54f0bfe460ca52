/*
 * The look of a graphic is stored by its setters and turned into painter calls by Paint. A setter
 * that changes something calls SetDirty, which raises the graphic's own flag and tells the
 * interface system through MarkChanged. Sizes such as radii and outline widths stay in local units
 * and are multiplied by the context's scale only while painting. Image paints either a picture or
 * a styled box, RawImage stretches a picture, and CustomGraphic hands the context to a function.
 */
#include "host/ui/Graphic.h"

#include "host/render/Painter.h"
#include "host/scene/Node.h"
#include "host/ui/detail/System.h"

#include <atomic>
#include <cmath>

namespace host::ui {

namespace {
// Counts up and does not reuse the id of a destroyed graphic; being atomic, it stays unique even
// if graphics are constructed on several threads.
std::atomic<uint64_t> nextGraphicId{1};

render::CornerRadii Scaled(const render::CornerRadii& c, float k) {
  return {c.topLeft * k, c.topRight * k, c.bottomRight * k, c.bottomLeft * k};
}
}  // namespace

Graphic::Graphic() : _id(nextGraphicId++) {}
Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
  if (_color == color) return;
  _color = color;
  SetDirty();
}

void Graphic::SetTint(Color tint) {
  if (_tint == tint) return;
  _tint = tint;
  SetDirty();
}

void Graphic::SetDirty() {
  _dirty = true;
  detail::MarkChanged();
}

bool Graphic::Hits(Vec2 local) const { return Rect().rect().Contains(local); }

void Graphic::OnEnable() { SetDirty(); }
// The graphic's own flag can wait, because OnEnable sets it on return; the system must still learn
// that something vanished.
void Graphic::OnDisable() { detail::MarkChanged(); }
void Graphic::OnRectChanged() { SetDirty(); }

void Image::SetSprite(Picture sprite) {
  // Compares which picture it is, not its pixels.
  if (_sprite == sprite) return;
  _sprite = std::move(sprite);
  SetDirty();
}

void Image::SetPreserveAspect(bool value) {
  _preserveAspect = value;
  SetDirty();
}

void Image::SetFillCrop(bool value) {
  _crop = value;
  SetDirty();
}

void Image::SetFilled(render::FillMethod method, render::FillOrigin origin, bool clockwise) {
  // Read before _fill is replaced: a gauge at 0.3 stays at 0.3 when its method changes, and a
  // plain image starts at 1.
  float amount = fillAmount();
  _fill = render::PartialFill{method, amount, origin, clockwise};
  SetDirty();
}

void Image::ClearFilled() {
  _fill.reset();
  SetDirty();
}

void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.f, 1.f);
  // Setting an amount on a plain image turns it into a gauge with the default method.
  if (!_fill) _fill = render::PartialFill{};
  if (_fill->amount == amount) return;
  _fill->amount = amount;
  SetDirty();
}

void Image::SetCorners(render::CornerRadii corners) {
  _corners = corners;
  SetDirty();
}

void Image::SetOutline(float width, Color color) {
  _outlineWidth = width, _outlineColor = color;
  SetDirty();
}

void Image::SetHollow(float width) {
  _hollow = width;
  SetDirty();
}

void Image::SetLinearGradient(float degrees, std::vector<render::ColorStop> stops) {
  _gradient = Gradient::Linear, _gradientAngle = degrees, _stops = std::move(stops);
  SetDirty();
}

void Image::SetRadialGradient(std::vector<render::ColorStop> stops) {
  _gradient = Gradient::Radial, _stops = std::move(stops);
  SetDirty();
}

void Image::ClearGradient() {
  _gradient = Gradient::None;
  SetDirty();
}

Vec2 Image::PreferredSize(float) const {
  if (!_sprite) return {0, 0};
  // One picture pixel counts as one local unit, so a 200 by 100 picture asks for 200 by 100
  // whatever width is offered.
  return {static_cast<float>(_sprite->Width()), static_cast<float>(_sprite->Height())};
}

bool Image::Hits(Vec2 local) const {
  host::Rect r = Rect().rect();
  if (!r.Contains(local)) return false;
  // With a band of 10 on a rectangle from 0 to 100, (5, 50) hits and (50, 50) falls through.
  if (_hollow <= 0) return true;
  // A ring is hit on its band only, so a hollow frame lets the pointer reach what it surrounds.
  return local.x < r.x + _hollow || local.x > r.xMax() - _hollow || local.y < r.y + _hollow ||
         local.y > r.yMax() - _hollow;
}

void Image::Paint(const PaintContext& ctx) {
  auto& p = ctx.painter;
  Color tint = ctx.Fade(EffectiveColor());
  Color outline = ctx.Fade(_outlineColor);
  // A clear fill is not enough to skip painting, because the outline has its own alpha.
  if (tint.a <= 0 && (outline.a <= 0 || _outlineWidth <= 0)) return;
  bool partial = _fill && _fill->amount < 1;
  if (_fill && _fill->amount <= 0) return;
  render::CornerRadii corners = Scaled(_corners, ctx.scale);
  if (_sprite) {
    render::ImageOptions options;
    options.tint = tint;
    // _crop counts only while the aspect is preserved; otherwise the picture is stretched.
    options.fit =
        _preserveAspect ? (_crop ? render::ImageFit::Fill : render::ImageFit::Fit) : render::ImageFit::Stretch;
    if (partial) options.partial = *_fill;
    bool clip = !corners.IsZero();
    // Save and Restore confine the clip to the picture, so the outline below is stroked whole.
    if (clip) p.Save(), p.ClipRoundedRect(ctx.box, corners);
    p.DrawImage(*_sprite, ctx.box, options);
    if (clip) p.Restore();
    if (_outlineWidth > 0) p.StrokeRoundedRect(ctx.box, corners, _outlineWidth * ctx.scale, outline);
    return;
  }
  render::BoxStyle style;
  style.corners = corners;
  const render::Rect& b = ctx.box;
  auto faded = _stops;
  // Works on a copy, or the stored stops would fade further with each paint. A stop alpha of 0.8
  // under a tint alpha of 0.5 gives 0.4.
  for (auto& s : faded) s.color = s.color.WithAlpha(s.color.a * tint.a);
  switch (_gradient) {
    case Gradient::None:
      style.fill = tint;
      break;
    case Gradient::Linear:
      style.fill = render::LinearGradient::AtAngle(b, _gradientAngle, faded);
      break;
    case Gradient::Radial:
      // The radius is half the longer side: a 200 by 100 box gets 100, which reaches the far ends.
      style.fill = render::RadialGradient{b.Center(), std::max(b.width, b.height) / 2, faded};
      break;
  }
  style.hollowWidth = _hollow * ctx.scale;
  // The outline keeps its own alpha, so a frame with a clear fill still shows its edge.
  style.outline = {_outlineWidth * ctx.scale, outline, true};
  // The box and its outline are drawn in one call, so this clip cuts both to the filled part.
  if (partial) p.Save(), p.ClipFill(b, *_fill);
  p.DrawBox(b, style);
  if (partial) p.Restore();
}

void RawImage::SetTexture(Image::Picture texture) {
  _texture = std::move(texture);
  SetDirty();
}

void RawImage::Paint(const PaintContext& ctx) {
  if (!_texture) return;
  render::ImageOptions options;
  options.tint = ctx.Fade(EffectiveColor());
  ctx.painter.DrawImage(*_texture, ctx.box, options);
}

void CustomGraphic::SetDraw(Draw draw) {
  _draw = std::move(draw);
  SetDirty();
}

void CustomGraphic::Paint(const PaintContext& ctx) {
  // Calling an empty std::function would throw.
  if (_draw) _draw(ctx);
}

}  // namespace host::ui
