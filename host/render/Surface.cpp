/*
 * Holds a cairo image surface, with pixels of its own or laid over the caller's memory, and reads
 * them back one by one or as a PNG. Both ways of making one check the size first and turn a failed
 * cairo status into an exception. Reads flush beforehand so that pending drawing reaches the
 * pixels; after memory is written directly, MarkDirty has to run before cairo draws on it again.
 */
#include "host/render/Surface.h"

#include "host/core/Errors.h"
#include "host/render/detail/Cairo.h"

#include <fmt/format.h>

namespace host::render {
namespace {

// At the limit on both sides the pixels take 16384 * 16384 * 4 bytes, 1 GiB, which still fits a
// signed 32-bit int.
constexpr int MaxSide = 16384;

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
    throw ArgumentError(fmt::format("surface size {}x{} out of range", width, height));
}

// cairo calls this once per chunk of the PNG; `closure` is the vector that EncodePng passes.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Surface::Surface(int width, int height) : _width(width), _height(height), _native(std::make_unique<Native>()) {
  CheckSize(width, height);
  _native->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(_native->surface) != CAIRO_STATUS_SUCCESS)
    throw std::bad_alloc();  // the only way an image surface of a valid size fails
}

std::unique_ptr<Surface> Surface::Wrap(uint32_t* pixels, int width, int height, int stride) {
  // Has to come first: it bounds `width`, so `width * 4` below cannot overflow.
  CheckSize(width, height);
  if (!pixels || stride < width * 4 || stride % 4 != 0)
    throw ArgumentError(fmt::format("cannot wrap {}x{} pixels with a stride of {}", width, height, stride));
  // The default constructor is private, out of reach of make_unique.
  auto s = std::unique_ptr<Surface>(new Surface());
  s->_width = width;
  s->_height = height;
  s->_native = std::make_unique<Native>();
  s->_native->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                            CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(s->_native->surface) != CAIRO_STATUS_SUCCESS)
    throw ArgumentError("the window's pixels cannot be painted on");
  return s;
}

Surface::~Surface() = default;

uint32_t Surface::RawPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height)
    throw ArgumentError(fmt::format("pixel ({}, {}) outside {}x{}", x, y, _width, _height));
  cairo_surface_flush(_native->surface);
  // Rows are found by the stride, which may exceed the width: with 10 pixels and a stride of 64,
  // row 2 starts at byte 128, not 80.
  const unsigned char* row = cairo_image_surface_get_data(_native->surface) +
                             static_cast<size_t>(y) * cairo_image_surface_get_stride(_native->surface);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

Color Surface::PixelAt(int x, int y) const {
  uint32_t p = RawPixel(x, y);
  float a = static_cast<float>(p >> 24) / 255.f;
  if (a == 0) return colors::Transparent;
  // Divides the alpha back out: 0x80400000 has alpha 128/255 and red 64/255, so straight red is
  // 0.5. The cap holds a channel stored above its alpha to 1.
  auto channel = [&](int shift) { return std::min(1.f, static_cast<float>((p >> shift) & 0xff) / 255.f / a); };
  return {channel(16), channel(8), channel(0), a};
}

void Surface::WritePng(const std::filesystem::path& path) const {
  cairo_surface_flush(_native->surface);
  if (cairo_surface_write_to_png(_native->surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw IoError("cannot write " + path.string());
}

std::vector<uint8_t> Surface::EncodePng() const {
  std::vector<uint8_t> out;
  cairo_surface_flush(_native->surface);
  if (cairo_surface_write_to_png_stream(_native->surface, AppendBytes, &out) != CAIRO_STATUS_SUCCESS)
    throw IoError("cannot encode the picture");
  return out;
}

void Surface::MarkDirty() { cairo_surface_mark_dirty(_native->surface); }

}  // namespace host::render
