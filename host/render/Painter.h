#pragma once
// Paints on a Surface in pixels, y downwards, origin at the top left. Every call works in the current
// transform and clip; Save and Restore bracket changes to both. Main thread.
//
// A zero or non-finite scale hides what is painted after it until the matching Restore, instead of
// breaking the painter as a singular transform otherwise would.
#include "host/render/Color.h"
#include "host/render/Geometry.h"
#include "host/render/Paint.h"

#include <memory>
#include <span>

namespace host::render {

class Image;
class Surface;
class TextLayout;
struct ImageOptions;
namespace detail {
struct PainterAccess;
}

class Painter {
 public:
  explicit Painter(Surface& target);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Surface& Target() const { return _target; }

  // Restore without a Save, or PopGroup without a PushGroup, raises InvalidOperation.
  void Save();
  void Restore();
  int SaveDepth() const;

  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void Scale(float sx, float sy, Point about);
  // Degrees, clockwise on screen.
  void Rotate(float degrees, Point about);

  // Clips only ever shrink until Restore.
  void ClipRect(const Rect& rect);
  void ClipRoundedRect(const Rect& rect, const CornerRadii& corners);
  // The union of the damaged areas of a frame, in the current coordinates.
  void ClipRects(std::span<const Rect> rects);
  void ClipFill(const Rect& rect, const PartialFill& fill);
  // The clip's bounds in the current coordinates, for skipping what cannot show; empty when nothing can.
  Rect ClipBounds() const;

  // Paints go into a layer until PopGroup, which composites it with `opacity`, so overlapping children of a
  // faded node do not show through one another.
  void PushGroup();
  void PopGroup(float opacity);

  // Replaces everything inside the clip by `color`, alpha included.
  void Clear(Color color = colors::Transparent);
  void FillRect(const Rect& rect, const Fill& fill);
  void FillRoundedRect(const Rect& rect, const CornerRadii& corners, const Fill& fill);
  // A ring of `width` along the inside of the edge.
  void StrokeRoundedRect(const Rect& rect, const CornerRadii& corners, float width, const Fill& fill);
  void DrawBox(const Rect& rect, const BoxStyle& style);
  void FillEllipse(const Rect& bounds, const Fill& fill);
  void StrokeEllipse(const Rect& bounds, float width, const Fill& fill);
  // An arc of a circle, centred on the radius; angles in degrees clockwise from three o'clock.
  void StrokeArc(Point center, float radius, float startDegrees, float sweepDegrees, float width, const Fill& fill,
                 bool roundCaps = false);
  // A trail through the points with round caps. Without `alphas` its joins are round; with them (one per
  // point) it fades smoothly from point to point and its joins are mitred.
  void StrokePolyline(std::span<const Point> points, float width, Color color, std::span<const float> alphas = {});

  void DrawImage(const Image& image, const Rect& rect, const ImageOptions& options);
  void DrawImage(const Image& image, const Rect& rect);
  // The layout was built for a box; `boxOrigin` places that box's top left. The colour is the style's
  // unless given: a layout from a cache may have been made for the same text in another colour.
  void DrawText(const TextLayout& layout, Point boxOrigin);
  void DrawText(const TextLayout& layout, Point boxOrigin, Color color);

  struct State;

 private:
  friend struct detail::PainterAccess;
  Surface& _target;
  std::unique_ptr<State> _state;
};

}  // namespace host::render
