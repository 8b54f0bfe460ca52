#pragma once
// Graphics: components that paint their node's rectangle. Painting happens in the frame's Paint phase, in
// hierarchy order, into window pixels; a graphic whose look changes says so, and only the window areas it
// covered and covers are repainted. Main thread.
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/render/Geometry.h"
#include "host/render/Image.h"
#include "host/render/Paint.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <functional>
#include <memory>
#include <optional>

namespace host::render {
class Painter;
}

namespace host::ui {

using render::Color;

// What a graphic paints with: the painter in window pixels and its own rectangle there. Rotation is already
// in the painter's transform, so the box is upright.
struct PaintContext {
  render::Painter& painter;
  render::Rect box;
  float alpha = 1;  // the product of the canvas groups above
  float scale = 1;  // window pixels per local unit
  Color Fade(Color c) const { return c.WithAlpha(c.a * alpha); }
};

class Graphic : public Component {
 public:
  ~Graphic() override;
  const Color& color() const { return _color; }
  void SetColor(Color color);
  // A multiplier over the colour, for pressed and disabled looks that keep the widget's own colour.
  const Color& tint() const { return _tint; }
  void SetTint(Color tint);
  Color EffectiveColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
  }
  float alpha() const { return _color.a; }
  void SetAlpha(float a) { SetColor(_color.WithAlpha(a)); }
  // Whether pointers stop here.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }

  // The size this graphic would like, in local units; {0, 0} when it has no opinion. `width` is the width
  // it will get, for content that wraps.
  virtual Vec2 PreferredSize(float width) const { return {0, 0}; }
  virtual void Paint(const PaintContext& context) = 0;
  // A point in local space that hits this graphic (a ring hits only on its band, for instance).
  virtual bool Hits(Vec2 local) const;

  // Copies colour, tint and raycast flag: the part of the look every graphic shares.
  void CopyLook(const Graphic& other);

  // The look changed: repaint it.
  void SetDirty();
  bool TakeDirty() { return std::exchange(_dirty, false); }
  uint64_t Id() const { return _id; }

 protected:
  Graphic();
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;

 private:
  Color _color = render::colors::White;
  Color _tint = render::colors::White;
  bool _raycastTarget = true;
  bool _dirty = true;
  uint64_t _id;
};

// A coloured rectangle, a picture or both, with rounded corners, an outline, a ring or a gradient, and
// optionally only part of it shown (a gauge).
class Image : public Graphic {
 public:
  using Picture = std::shared_ptr<const render::Image>;
  const Picture& sprite() const { return _sprite; }
  void SetSprite(Picture sprite);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value);
  // Covers the rectangle, cutting the overflow, instead of fitting inside it.
  void SetFillCrop(bool value);
  // Corners keep their size and edges stretch one way (a bordered sprite); none to stretch the whole.
  void SetNineSlice(std::optional<render::NineSlice> slice);

  // A gauge: only `amount` of the image shows.
  bool filled() const { return _fill.has_value(); }
  void SetFilled(render::FillMethod method, render::FillOrigin origin = render::FillOrigin::Left,
                 bool clockwise = true);
  void ClearFilled();
  float fillAmount() const { return _fill ? _fill->amount : 1.f; }
  void SetFillAmount(float amount);

  // Radii in local units, clockwise from the top left.
  void SetCorners(render::CornerRadii corners);
  void SetRadius(float radius) { SetCorners(render::CornerRadii::All(radius)); }
  const render::CornerRadii& corners() const { return _corners; }
  void SetOutline(float width, Color color);
  float outlineWidth() const { return _outlineWidth; }
  // Above 0 only a band of this width along the edge is painted.
  void SetHollow(float width);
  // Gradients replace the colour; their alpha is still multiplied by the colour's alpha.
  void SetLinearGradient(float degrees, std::vector<render::ColorStop> stops);
  void SetRadialGradient(std::vector<render::ColorStop> stops);
  void ClearGradient();

  Vec2 PreferredSize(float width) const override;
  void Paint(const PaintContext& context) override;
  bool Hits(Vec2 local) const override;
  std::unique_ptr<Component> Clone() const override;

 private:
  Picture _sprite;
  bool _preserveAspect = false, _crop = false;
  std::optional<render::NineSlice> _nineSlice;
  std::optional<render::PartialFill> _fill;
  render::CornerRadii _corners;
  float _outlineWidth = 0;
  Color _outlineColor = render::colors::Transparent;
  float _hollow = 0;
  enum class Gradient { None, Linear, Radial } _gradient = Gradient::None;
  float _gradientAngle = 0;
  std::vector<render::ColorStop> _stops;
};

// A picture that changes as a whole (a video frame, a decoded cover), stretched over the rectangle.
class RawImage : public Graphic {
 public:
  void SetTexture(Image::Picture texture);
  const Image::Picture& texture() const { return _texture; }
  void Paint(const PaintContext& context) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  Image::Picture _texture;
};

// Paints through a function: special views (a trail, beat dots) draw straight with the painter. The view
// calls SetDirty when what it draws changes.
class CustomGraphic : public Graphic {
 public:
  using Draw = std::function<void(const PaintContext&)>;
  explicit CustomGraphic(Draw draw = {}) : _draw(std::move(draw)) {}
  void SetDraw(Draw draw);
  void Paint(const PaintContext& context) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  Draw _draw;
};

}  // namespace host::ui
