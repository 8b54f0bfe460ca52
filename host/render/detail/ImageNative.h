#pragma once
#include "host/render/Image.h"
#include "host/render/detail/Cairo.h"
#include "host/render/detail/Pixels.h"

#include <list>

namespace host::render {

struct Image::Native {
  detail::Pixels original;
  detail::SurfaceRef surface;  // over `original`

  struct Shown {
    int width, height;
    uint32_t tint;               // 0xRRGGBB of the tint it carries; white for none
    detail::SurfaceRef surface;  // owns its pixels, so a painter may hold it past eviction
  };
  std::list<Shown> shown;  // most recently used first
};

namespace detail {

// The picture at a size and tint, from the cache or made now. Main thread.
SurfaceRef ShownSurface(const Image& image, int width, int height, Color tint);

}  // namespace detail
}  // namespace host::render
