#pragma once
// What the render folder's own files share about Cairo; never included outside host/render.
#include "host/render/Paint.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"

#include <cairo.h>

#include <utility>

namespace host::render {

struct Surface::Native {
  cairo_surface_t* surface = nullptr;
  ~Native() {
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace detail {

// Owns one reference of a Cairo object.
template <class T, void (*Destroy)(T*)>
class CairoRef {
 public:
  CairoRef() = default;
  explicit CairoRef(T* p) : _p(p) {}
  CairoRef(CairoRef&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
  CairoRef& operator=(CairoRef&& o) noexcept {
    if (this != &o) {
      reset();
      _p = std::exchange(o._p, nullptr);
    }
    return *this;
  }
  CairoRef(const CairoRef&) = delete;
  CairoRef& operator=(const CairoRef&) = delete;
  ~CairoRef() { reset(); }
  void reset() {
    if (_p) Destroy(std::exchange(_p, nullptr));
  }
  T* get() const { return _p; }
  explicit operator bool() const { return _p != nullptr; }

 private:
  T* _p = nullptr;
};

using SurfaceRef = CairoRef<cairo_surface_t, cairo_surface_destroy>;
using PatternRef = CairoRef<cairo_pattern_t, cairo_pattern_destroy>;
using ContextRef = CairoRef<cairo_t, cairo_destroy>;

}  // namespace detail
}  // namespace host::render

namespace host::render::detail {

struct PainterAccess {
  static cairo_t* Context(Painter& painter);
};

// Sets the source of `cr` to the fill, its alpha multiplied by `opacity`.
void SetSource(cairo_t* cr, const Fill& fill, float opacity = 1);
void RoundedRectPath(cairo_t* cr, const Rect& rect, const CornerRadii& corners);

}  // namespace host::render::detail
