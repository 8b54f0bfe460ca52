// Drawing an Image: fitting it to its rectangle, picking the copy resampled to the size it lands at on the
// surface, tinting, nine-slice borders and partial fills.
#include "host/render/Image.h"
#include "host/render/Painter.h"
#include "host/render/detail/ImageNative.h"

#include <cmath>

namespace host::render {
namespace {

Rect Fitted(const Image& image, const Rect& box, ImageFit fit) {
  if (fit == ImageFit::Stretch) return box;
  const float sx = box.width / static_cast<float>(image.Width()), sy = box.height / static_cast<float>(image.Height());
  const float s = fit == ImageFit::Fit ? std::min(sx, sy) : std::max(sx, sy);
  const float w = image.Width() * s, h = image.Height() * s;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// The size a user-space rectangle takes on the surface.
std::pair<double, double> DeviceSize(cairo_t* cr, const Rect& r) {
  double wx = r.width, wy = 0, hx = 0, hy = r.height;
  cairo_user_to_device_distance(cr, &wx, &wy);
  cairo_user_to_device_distance(cr, &hx, &hy);
  return {std::hypot(wx, wy), std::hypot(hx, hy)};
}

// Draws `source` (or its part `from`, in its pixels) into `to`, with the clip already set.
void Blit(cairo_t* cr, cairo_surface_t* source, const Rect& from, const Rect& to, float alpha) {
  if (to.Empty() || from.Empty()) return;
  detail::PatternRef pattern(cairo_pattern_create_for_surface(source));
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, from.x, from.y);
  cairo_matrix_scale(&m, from.width / to.width, from.height / to.height);
  cairo_matrix_translate(&m, -to.x, -to.y);
  cairo_pattern_set_matrix(pattern.get(), &m);
  // Pixel for pixel on the surface needs no filter; anything else gets bilinear, the copy being already near
  // its final size.
  cairo_matrix_t device;
  cairo_get_matrix(cr, &device);
  const bool exact = from.width == to.width && from.height == to.height && device.xx == 1 && device.yy == 1 &&
                     device.xy == 0 && device.yx == 0 && std::floor(device.x0 + to.x) == device.x0 + to.x &&
                     std::floor(device.y0 + to.y) == device.y0 + to.y;
  cairo_pattern_set_filter(pattern.get(), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, to.x, to.y, to.width, to.height);
  cairo_clip(cr);
  cairo_set_source(cr, pattern.get());
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void DrawNineSlice(cairo_t* cr, const Image& image, const Rect& box, const NineSlice& n, Color tint) {
  const float iw = static_cast<float>(image.Width()), ih = static_cast<float>(image.Height());
  const float L = std::clamp(n.left, 0.f, iw), R = std::clamp(n.right, 0.f, iw - L);
  const float T = std::clamp(n.top, 0.f, ih), B = std::clamp(n.bottom, 0.f, ih - T);
  float l = L * n.scale, r = R * n.scale, t = T * n.scale, b = B * n.scale;
  // Borders wider than the box shrink together, as the corners of a rounded rectangle do.
  if (l + r > box.width && l + r > 0) {
    const float f = box.width / (l + r);
    l *= f, r *= f;
  }
  if (t + b > box.height && t + b > 0) {
    const float f = box.height / (t + b);
    t *= f, b *= f;
  }
  // Whole-pixel seams, so neighbouring cells do not leave a faint line between them.
  const float xs[] = {box.x, std::round(box.x + l), std::round(box.Right() - r), box.Right()};
  const float ys[] = {box.y, std::round(box.y + t), std::round(box.Bottom() - b), box.Bottom()};
  const float us[] = {0, L, iw - R, iw}, vs[] = {0, T, ih - B, ih};
  detail::SurfaceRef source = detail::ShownSurface(image, image.Width(), image.Height(), tint);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect from{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      const Rect to{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (from.Empty() || to.Empty()) continue;
      // A cell of its own, so the filter never reaches into the next one.
      detail::SurfaceRef cell(
          cairo_surface_create_for_rectangle(source.get(), from.x, from.y, from.width, from.height));
      Blit(cr, cell.get(), {0, 0, from.width, from.height}, to, tint.a);
    }
  }
}

}  // namespace

void Painter::DrawImage(const Image& image, const Rect& rect) { DrawImage(image, rect, ImageOptions{}); }

void Painter::DrawImage(const Image& image, const Rect& rect, const ImageOptions& options) {
  if (rect.Empty() || options.tint.a <= 0) return;
  cairo_t* cr = detail::PainterAccess::Context(*this);
  Save();
  if (options.nineSlice) {
    if (options.partial) ClipFill(rect, *options.partial);
    DrawNineSlice(cr, image, rect, *options.nineSlice, options.tint);
    Restore();
    return;
  }
  const Rect shown = Fitted(image, rect, options.fit);
  if (options.fit == ImageFit::Fill) ClipRect(rect);
  if (options.partial) ClipFill(shown, *options.partial);
  if (!ClipBounds().Empty()) {
    auto [dw, dh] = DeviceSize(cr, shown);
    // Shrinking uses a copy made at the size it lands at; growing filters the picture itself.
    int w = image.Width(), h = image.Height();
    if (dw < w || dh < h) {
      w = std::clamp(static_cast<int>(std::lround(dw)), 1, w);
      h = std::clamp(static_cast<int>(std::lround(dh)), 1, h);
    }
    detail::SurfaceRef source = detail::ShownSurface(image, w, h, options.tint);
    Blit(cr, source.get(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, shown, options.tint.a);
  }
  Restore();
}

}  // namespace host::render
