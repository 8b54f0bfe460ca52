/*
 * Draws boxes, ellipses, arcs and trails onto a Surface through one cairo context that lives as
 * long as the Painter. Transforms and clips accumulate on that context until Restore or PopGroup,
 * and a list of frames kept beside cairo's own stack catches calls that do not pair up. Shapes
 * share helpers: one group builds paths, SetSource turns a Fill into a cairo source, and box and
 * ellipse borders are filled between two contours instead of stroked. An empty clip or a scale
 * near zero hides what follows rather than failing.
 */
#include "host/render/Painter.h"

#include "host/core/Errors.h"
#include "host/render/Surface.h"
#include "host/render/detail/Cairo.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace host::render {

struct Painter::State {
  detail::ContextRef cr;
  // Moves in step with cairo's own stack, on which a group also takes an entry.
  std::vector<char> frames;  // 's' for a Save, 'g' for a group, innermost last
};

namespace {

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// Used in place of a transform cairo would reject: an invalid matrix puts the context into an
// error state that no Restore clears. The empty clip ends with the enclosing Save or group.
void Hide(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_clip(cr);  // an empty path clips everything away
}

// A ring of `width` inside the edge of a shape drawn by `path(inset)`.
template <class PathFn>
void FillRing(cairo_t* cr, float width, PathFn path) {
  // Under the even-odd rule a point inside both contours is crossed twice and stays empty, leaving
  // only the band between them. When `path(width)` adds nothing, because the inset used up the
  // shape, the shape is filled solid. The winding rule is put back because the other fills and
  // ClipRects count on it.
  cairo_new_path(cr);
  path(0.f);
  path(width);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void EllipsePath(cairo_t* cr, const Rect& r) {
  // Besides skipping useless work, this keeps a zero size from reaching cairo_scale, which would
  // break the context.
  if (r.Empty()) return;
  // The unit circle is scaled into an ellipse only while the path is built; cairo_restore brings
  // back the transform but leaves the path in place. The new sub-path keeps a line from being
  // drawn from the previous contour, which matters when FillRing adds two.
  cairo_save(cr);
  cairo_translate(cr, r.x + r.width / 2.0, r.y + r.height / 2.0);
  cairo_scale(cr, r.width / 2.0, r.height / 2.0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Gradients count as opaque here, so an outline around one keeps its own alpha.
float FillAlpha(const Fill& fill) {
  if (auto* c = std::get_if<Color>(&fill)) return c->a;
  return 1;
}

void AddStops(cairo_pattern_t* p, const std::vector<ColorStop>& stops, float opacity) {
  for (const auto& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a * opacity);
}

}  // namespace

namespace detail {

// Lets image drawing use the same context, and so the same transform and clip, as the Painter's
// own methods.
cairo_t* PainterAccess::Context(Painter& painter) { return painter._state->cr.get(); }

// Gradient points are read in the coordinates in force at this call, so the transform must already
// be set. cairo holds its own reference to the pattern, which is why the local one may go at the
// end of the block.
void SetSource(cairo_t* cr, const Fill& fill, float opacity) {
  if (auto* c = std::get_if<Color>(&fill)) {
    cairo_set_source_rgba(cr, c->r, c->g, c->b, c->a * opacity);
  } else if (auto* l = std::get_if<LinearGradient>(&fill)) {
    PatternRef p(cairo_pattern_create_linear(l->from.x, l->from.y, l->to.x, l->to.y));
    AddStops(p.get(), l->stops, opacity);
    cairo_set_source(cr, p.get());
  } else if (auto* r = std::get_if<RadialGradient>(&fill)) {
    PatternRef p(cairo_pattern_create_radial(r->center.x, r->center.y, 0, r->center.x, r->center.y, r->radius));
    AddStops(p.get(), r->stops, opacity);
    cairo_set_source(cr, p.get());
  }
}

// Adds to the current path without clearing it, so callers start a new path first and FillRing can
// combine two. An empty rectangle adds nothing.
void RoundedRectPath(cairo_t* cr, const Rect& r, const CornerRadii& c) {
  if (r.Empty()) return;
  if (c.IsZero()) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  double tl = std::max(0.f, c.topLeft), tr = std::max(0.f, c.topRight);
  double br = std::max(0.f, c.bottomRight), bl = std::max(0.f, c.bottomLeft);
  // Radii that do not fit are shrunk together, keeping their proportions.
  double f = 1;
  // For a 100x20 box with four radii of 15, the short sides need 30 of 20, so f is 2/3 and each
  // radius becomes 10. Using one factor for all four sides keeps the corners in proportion.
  auto limit = [&](double side, double a, double b) {
    if (a + b > side) f = std::min(f, side / (a + b));
  };
  limit(r.width, tl, tr);
  limit(r.width, bl, br);
  limit(r.height, tl, bl);
  limit(r.height, tr, br);
  tl *= f, tr *= f, br *= f, bl *= f;
  const double x0 = r.x, y0 = r.y, x1 = r.Right(), y1 = r.Bottom();
  const double q = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  // Angles grow clockwise on screen as y runs down, so the arcs go from top left round to bottom
  // left. cairo joins them with the straight edges by itself.
  cairo_arc(cr, x0 + tl, y0 + tl, tl, 2 * q, 3 * q);
  cairo_arc(cr, x1 - tr, y0 + tr, tr, 3 * q, 4 * q);
  cairo_arc(cr, x1 - br, y1 - br, br, 0, q);
  cairo_arc(cr, x0 + bl, y1 - bl, bl, q, 2 * q);
  cairo_close_path(cr);
}

}  // namespace detail

namespace {

// Reducing the radii by the inset keeps inner and outer corners concentric, so the ring has an
// even width: radius 12 inset by 4 gives 8. Radii below the inset become square corners.
CornerRadii Shrunk(const CornerRadii& c, float by) {
  auto s = [by](float r) { return std::max(0.f, r - by); };
  return {s(c.topLeft), s(c.topRight), s(c.bottomRight), s(c.bottomLeft)};
}

void RoundedRing(cairo_t* cr, const Rect& rect, const CornerRadii& corners, float width) {
  FillRing(cr, width, [&](float inset) {
    if (inset == 0) return detail::RoundedRectPath(cr, rect, corners);
    Rect inner = rect.Inset(inset);
    if (!inner.Empty()) detail::RoundedRectPath(cr, inner, Shrunk(corners, inset));
  });
}

}  // namespace

// Only a reference to the target is kept, and the destructor still uses it, so the surface must
// outlive the painter.
Painter::Painter(Surface& target) : _target(target), _state(std::make_unique<State>()) {
  _state->cr = detail::ContextRef(cairo_create(target.Impl().surface));
}

Painter::~Painter() {
  // The context goes first, then the flush completes pending drawing so the surface's pixels can
  // be read directly.
  _state->cr.reset();
  cairo_surface_flush(_target.Impl().surface);
}

void Painter::Save() {
  cairo_save(_state->cr.get());
  _state->frames.push_back('s');
}

void Painter::Restore() {
  // Checked before anything is popped, so a throw leaves both stacks as they were. Save,
  // PushGroup, Restore throws, because the group is innermost.
  if (_state->frames.empty() || _state->frames.back() != 's') throw InvalidOperation("Restore without a matching Save");
  _state->frames.pop_back();
  cairo_restore(_state->cr.get());
}

// Counts open groups as well as saves.
int Painter::SaveDepth() const { return static_cast<int>(_state->frames.size()); }

void Painter::Translate(float dx, float dy) {
  if (!Finite(dx, dy)) return Hide(_state->cr.get());
  cairo_translate(_state->cr.get(), dx, dy);
}

void Painter::Scale(float sx, float sy) {
  // Negative factors pass and mirror the drawing; only those too close to zero hide it.
  if (!Finite(sx, sy) || std::abs(sx) < 1e-6f || std::abs(sy) < 1e-6f) return Hide(_state->cr.get());
  cairo_scale(_state->cr.get(), sx, sy);
}

// Keeps `about` in place: scaling by 2 about x = 10 leaves 10 at 10 and moves 15 to 20.
void Painter::Scale(float sx, float sy, Point about) {
  Translate(about.x, about.y);
  Scale(sx, sy);
  Translate(-about.x, -about.y);
}

void Painter::Rotate(float degrees, Point about) {
  if (!std::isfinite(degrees)) return Hide(_state->cr.get());
  cairo_t* cr = _state->cr.get();
  cairo_translate(cr, about.x, about.y);
  cairo_rotate(cr, Radians(degrees));
  cairo_translate(cr, -about.x, -about.y);
}

// Clips intersect with the current one, so they can only shrink it until the matching Restore. An
// empty rectangle hides everything.
void Painter::ClipRect(const Rect& rect) {
  cairo_t* cr = _state->cr.get();
  cairo_new_path(cr);
  if (!rect.Empty()) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cr);
}

void Painter::ClipRoundedRect(const Rect& rect, const CornerRadii& corners) {
  cairo_t* cr = _state->cr.get();
  cairo_new_path(cr);
  detail::RoundedRectPath(cr, rect, corners);
  cairo_clip(cr);
}

// An empty list, or one of empty rectangles only, hides everything.
void Painter::ClipRects(std::span<const Rect> rects) {
  cairo_t* cr = _state->cr.get();
  cairo_new_path(cr);
  // Same-direction rectangles under the winding rule: overlaps stay inside the union.
  for (const auto& r : rects)
    if (!r.Empty()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);
}

void Painter::ClipFill(const Rect& rect, const PartialFill& fill) {
  cairo_t* cr = _state->cr.get();
  // A NaN or infinite amount counts as 0, which shows nothing.
  const float amount = std::clamp(std::isfinite(fill.amount) ? fill.amount : 0.f, 0.f, 1.f);
  Rect shown = rect;
  switch (fill.method) {
    case FillMethod::Horizontal:
      shown.width = rect.width * amount;
      // For x = 10, width = 200 and amount 0.25 from the right, the width becomes 50 and x becomes
      // 160. An origin that does not suit the method falls back to left for horizontal fills and
      // bottom for vertical ones.
      if (fill.origin == FillOrigin::Right) shown.x = rect.Right() - shown.width;
      return ClipRect(shown);
    case FillMethod::Vertical:
      shown.height = rect.height * amount;
      if (fill.origin != FillOrigin::Top) shown.y = rect.Bottom() - shown.height;
      return ClipRect(shown);
    case FillMethod::Radial360:
      break;
  }
  ClipRect(rect);
  if (amount >= 1) return;
  // Indexed by FillOrigin's value, so the order must match the enum. From Top, a clockwise amount
  // of 0.25 sweeps from 270 to 360 degrees, the top right quarter.
  static constexpr double StartAngle[] = {180, 0, 90, 270};  // Left, Right, Bottom, Top; y runs down
  const double start = Radians(StartAngle[static_cast<int>(fill.origin)]);
  const double sweep = amount * 2 * std::numbers::pi;
  const Point c = rect.Center();
  const double radius = std::hypot(rect.width, rect.height);  // beyond every corner
  cairo_new_path(cr);
  // At 0 the path stays empty, so the clip below hides everything.
  if (amount > 0) {
    cairo_move_to(cr, c.x, c.y);
    if (fill.clockwise)
      cairo_arc(cr, c.x, c.y, radius, start, start + sweep);
    else
      cairo_arc_negative(cr, c.x, c.y, radius, start, start - sweep);
    cairo_close_path(cr);
  }
  cairo_clip(cr);
}

// Given in current user coordinates; under a rotation it is the box around the clip and can be
// larger than it. Image drawing uses an empty result to skip resampling.
Rect Painter::ClipBounds() const {
  double x0, y0, x1, y1;
  cairo_clip_extents(_state->cr.get(), &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

// Drawing goes to a separate transparent layer until PopGroup, so overlapping shapes fade as one
// instead of showing through each other.
void Painter::PushGroup() {
  cairo_push_group(_state->cr.get());
  _state->frames.push_back('g');
}

void Painter::PopGroup(float opacity) {
  if (_state->frames.empty() || _state->frames.back() != 'g')
    throw InvalidOperation("PopGroup without a matching PushGroup");
  _state->frames.pop_back();
  cairo_t* cr = _state->cr.get();
  // Also brings back the transform and clip from the time of PushGroup, and the layer is painted
  // under those.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, std::clamp(opacity, 0.f, 1.f));
  cairo_set_source_rgba(cr, 0, 0, 0, 0);  // lets the layer go now rather than with the next source
}

void Painter::Clear(Color color) {
  cairo_t* cr = _state->cr.get();
  cairo_save(cr);
  // Replaces pixels, alpha included, instead of blending over them, so a transparent colour
  // erases. The current clip still applies.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Painter::FillRect(const Rect& rect, const Fill& fill) { FillRoundedRect(rect, {}, fill); }

void Painter::FillRoundedRect(const Rect& rect, const CornerRadii& corners, const Fill& fill) {
  if (rect.Empty()) return;
  cairo_t* cr = _state->cr.get();
  cairo_new_path(cr);
  detail::RoundedRectPath(cr, rect, corners);
  detail::SetSource(cr, fill);
  cairo_fill(cr);
}

void Painter::StrokeRoundedRect(const Rect& rect, const CornerRadii& corners, float width, const Fill& fill) {
  // Written as a negation so that a NaN width is refused too.
  if (rect.Empty() || !(width > 0)) return;
  cairo_t* cr = _state->cr.get();
  detail::SetSource(cr, fill);
  RoundedRing(cr, rect, corners, width);
}

void Painter::DrawBox(const Rect& rect, const BoxStyle& style) {
  if (rect.Empty()) return;
  if (style.hollowWidth > 0)
    StrokeRoundedRect(rect, style.corners, style.hollowWidth, style.fill);
  else
    FillRoundedRect(rect, style.corners, style.fill);
  const Outline& o = style.outline;
  if (!(o.width > 0)) return;
  Color c = o.color;
  // A solid fill of alpha 0.5 turns an outline alpha of 0.8 into 0.4, and a fill of alpha 0
  // removes the outline.
  if (!o.ownOpacity) c.a *= FillAlpha(style.fill);
  if (c.a > 0) StrokeRoundedRect(rect, style.corners, o.width, c);
}

void Painter::FillEllipse(const Rect& bounds, const Fill& fill) {
  if (bounds.Empty()) return;
  cairo_t* cr = _state->cr.get();
  cairo_new_path(cr);
  EllipsePath(cr, bounds);
  detail::SetSource(cr, fill);
  cairo_fill(cr);
}

void Painter::StrokeEllipse(const Rect& bounds, float width, const Fill& fill) {
  if (bounds.Empty() || !(width > 0)) return;
  cairo_t* cr = _state->cr.get();
  detail::SetSource(cr, fill);
  FillRing(cr, width, [&](float inset) { EllipsePath(cr, bounds.Inset(inset)); });
}

// Unlike the ring strokes, the line is centred on `radius` and reaches half the width to either
// side. Angles start at the right, and positive sweeps run clockwise on screen.
void Painter::StrokeArc(Point center, float radius, float startDegrees, float sweepDegrees, float width,
                        const Fill& fill, bool roundCaps) {
  if (!(radius > 0) || !(width > 0) || sweepDegrees == 0) return;
  cairo_t* cr = _state->cr.get();
  const double start = Radians(startDegrees), end = Radians(startDegrees + std::clamp(sweepDegrees, -360.f, 360.f));
  cairo_new_path(cr);
  // cairo_arc raises an end angle below the start by full turns, so a sweep of -90 from 0 would
  // come out as 270 the other way; negative sweeps need cairo_arc_negative.
  if (sweepDegrees > 0)
    cairo_arc(cr, center.x, center.y, radius, start, end);
  else
    cairo_arc_negative(cr, center.x, center.y, radius, start, end);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  detail::SetSource(cr, fill);
  cairo_stroke(cr);
}

void Painter::StrokePolyline(std::span<const Point> points, float width, Color color, std::span<const float> alphas) {
  if (points.size() < 2 || !(width > 0)) return;
  if (!alphas.empty() && alphas.size() != points.size()) throw ArgumentError("a trail needs one alpha per point");
  cairo_t* cr = _state->cr.get();
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  // One stroke for the whole line, so a translucent colour does not darken where segments meet or
  // cross.
  if (alphas.empty()) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    detail::SetSource(cr, color);
    cairo_stroke(cr);
    return;
  }
  // The trail is built as a mitred strip of one quadrilateral per segment, and two half discs for its caps.
  // Neighbours share an edge exactly; added together in a layer they meet without a seam or an overlap.
  // A segment whose ends differ little in alpha is flat, a gradient costing ten times as much to paint.
  const size_t n = points.size();
  std::vector<Point> normals(n - 1);
  // A zero normal marks a segment with no direction yet.
  Point last{0, 0};
  for (size_t i = 0; i + 1 < n; ++i) {
    const float dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y, len = std::hypot(dx, dy);
    normals[i] = len > 1e-3f ? Point{-dy / len, dx / len} : last;  // a repeated point keeps the direction
    last = normals[i];
  }
  for (size_t i = n - 1; i-- > 0;)  // points repeated at the start take the first real direction
    if (normals[i] == Point{0, 0} && i + 1 < n - 1) normals[i] = normals[i + 1];
  // Still zero after the backward pass means that all points coincide, so the trail shrinks to a
  // dot with the strongest alpha.
  if (normals[0] == Point{0, 0}) {
    const float a = *std::max_element(alphas.begin(), alphas.end());
    return FillEllipse({points[0].x - width / 2, points[0].y - width / 2, width, width}, color.WithAlpha(color.a * a));
  }
  const float half = width / 2;
  std::vector<Point> offsets(n);  // from each point to the strip's left edge
  for (size_t i = 0; i < n; ++i) {
    const Point a = normals[i == 0 ? 0 : i - 1], b = normals[i == n - 1 ? n - 2 : i];
    Point m{a.x + b.x, a.y + b.y};
    const float len = std::hypot(m.x, m.y);
    if (len < 1e-3f)
      m = a;  // a full turn back: the strip folds
    else
      m = {m.x / len, m.y / len};
    // Lengthens the offset so the strip keeps its width through a bend. At a right angle the dot
    // product is 0.707, so a half width of 2 gives 2.83. The floor of 0.25 stops sharp turns from
    // spiking beyond 4 * half, the figure the padding below relies on.
    const float miter = half / std::max(0.25f, m.x * a.x + m.y * a.y);
    offsets[i] = {m.x * miter, m.y * miter};
  }
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Point& q : points)
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  const float pad = 4 * half;  // past the widest mitre
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
  cairo_clip(cr);  // the layer need only be as large as the trail
  cairo_push_group(cr);
  // Where two segments cover 0.4 and 0.6 of an edge pixel, adding gives 1, while normal blending
  // would give 0.76 and a visible seam. The operator is set inside the group, so popping it
  // restores the earlier one for the final paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  auto alphaAt = [&](size_t i) { return color.a * std::clamp(alphas[i], 0.f, 1.f); };
  for (size_t i = 0; i + 1 < n; ++i) {
    const Point a = points[i], b = points[i + 1], oa = offsets[i], ob = offsets[i + 1];
    cairo_new_path(cr);
    cairo_move_to(cr, a.x + oa.x, a.y + oa.y);
    cairo_line_to(cr, b.x + ob.x, b.y + ob.y);
    cairo_line_to(cr, b.x - ob.x, b.y - ob.y);
    cairo_line_to(cr, a.x - oa.x, a.y - oa.y);
    cairo_close_path(cr);
    const float a0 = alphaAt(i), a1 = alphaAt(i + 1);
    // Alphas of 0.50 and 0.52 are painted flat at 0.51.
    if (std::abs(a1 - a0) < 1.f / 32)
      detail::SetSource(cr, color.WithAlpha((a0 + a1) / 2));
    else
      detail::SetSource(cr, LinearGradient{a, b, {{0, color.WithAlpha(a0)}, {1, color.WithAlpha(a1)}}});
    cairo_fill(cr);
  }
  // Sweeps half a turn from `normal`. For a trail running right, the first normal points to 90
  // degrees, so the disc covers 90 to 270, behind the start; the end cap passes the opposite
  // normal to face forwards.
  auto cap = [&](Point at, Point normal, float alpha) {
    const double from = std::atan2(normal.y, normal.x);
    cairo_new_path(cr);
    cairo_arc(cr, at.x, at.y, half, from, from + std::numbers::pi);
    cairo_close_path(cr);
    detail::SetSource(cr, color.WithAlpha(alpha));
    cairo_fill(cr);
  };
  cap(points[0], normals[0], alphaAt(0));
  cap(points[n - 1], {-normals[n - 2].x, -normals[n - 2].y}, alphaAt(n - 1));
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace host::render
