/*
 * Builds pictures from PNG, JPEG or raw pixels and serves them as cairo surfaces at a wanted size
 * and tint. Load feeds Decode, and both Decode and FromPixels keep the original pixels with a
 * surface laid directly over them. ShownSurface returns that surface when nothing has to change,
 * and otherwise looks in a small list ordered by last use or makes a new entry from the original.
 */
#include "host/render/Image.h"

#include "host/core/Errors.h"
#include "host/render/detail/ImageNative.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace host::render {
namespace {

// Enough for a picture shown at a couple of sizes and tints (a pad at rest and playing, a cover in a list and
// in its page) without holding on to every size an animation passed through.
constexpr size_t MaxShown = 6;

// The surface borrows the pixels without copying, so they must stay in place and unresized as long
// as it is in use.
detail::SurfaceRef SurfaceOver(detail::Pixels& p) {
  detail::SurfaceRef s(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(p.data.data()),
                                                           CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  return s;
}

// A surface with its own copy of the pixels.
detail::SurfaceRef OwnedSurface(const detail::Pixels& p) {
  detail::SurfaceRef s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < p.height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, p.data.data() + static_cast<size_t>(y) * p.width,
                static_cast<size_t>(p.width) * 4);
  // Cairo must be told when a surface's memory was written directly, or it may go on using stale
  // content.
  cairo_surface_mark_dirty(s.get());
  return s;
}

detail::Pixels PixelsOf(cairo_surface_t* s) {
  detail::Pixels p{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), {}};
  p.data.resize(static_cast<size_t>(p.width) * p.height);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(p.data.data() + static_cast<size_t>(y) * p.width, data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(p.width) * 4);
  return p;
}

// Alpha plays no part, and white, 0xffffff, stands for no tint. Red 1, green 0.5, blue 0 gives
// 0xff8000; tints that round to the same bytes share a cache entry.
uint32_t TintKey(Color c) {
  auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

bool IsPng(std::span<const uint8_t> b) {
  static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::equal(Signature, Signature + 8, b.begin());
}

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

}  // namespace

Image::Image(int width, int height) : _width(width), _height(height), _native(std::make_unique<Native>()) {}

Image::~Image() = default;

std::shared_ptr<const Image> Image::Decode(std::span<const uint8_t> bytes, ImageLimits limits) {
  detail::Pixels pixels;
  if (IsPng(bytes))
    pixels = detail::DecodePng(bytes, limits);
  else if (IsJpeg(bytes))
    pixels = detail::DecodeJpeg(bytes, limits);
  else
    throw FormatError(fmt::format("not a PNG or JPEG picture ({} bytes)", bytes.size()));
  auto image = std::shared_ptr<Image>(new Image(pixels.width, pixels.height));
  // The pixels move into the image first, because the surface must lie over the copy that stays.
  image->_native->original = std::move(pixels);
  image->_native->surface = SurfaceOver(image->_native->original);
  return image;
}

std::shared_ptr<const Image> Image::Load(const std::filesystem::path& path, ImageLimits limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw IoError("cannot open " + path.string());
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) throw IoError("cannot read " + path.string());
  return Decode(bytes, limits);
}

std::shared_ptr<const Image> Image::FromPixels(int width, int height, std::span<const uint32_t> pixels) {
  // The sizes are checked first so that no negative number is cast, and the product is taken in
  // size_t so that it cannot overflow int.
  if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * height)
    throw ArgumentError(fmt::format("{} pixels do not make a {}x{} picture", pixels.size(), width, height));
  auto image = std::shared_ptr<Image>(new Image(width, height));
  image->_native->original = {width, height, {pixels.begin(), pixels.end()}};
  image->_native->surface = SurfaceOver(image->_native->original);
  return image;
}

uint32_t Image::RawPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height)
    throw ArgumentError(fmt::format("pixel ({}, {}) outside {}x{}", x, y, _width, _height));
  return _native->original.data[static_cast<size_t>(y) * _width + x];
}

int Image::CachedSizes() const { return static_cast<int>(_native->shown.size()); }

namespace detail {

// Reorders and fills the cache even though the image is const, and takes no lock, so calls for one
// image must not overlap. The caller gets its own reference, which keeps a surface alive after its
// entry is evicted.
SurfaceRef ShownSurface(const Image& image, int width, int height, Color tint) {
  Image::Native& n = image.Impl();
  const uint32_t key = TintKey(tint);
  auto ref = [](Image::Native::Shown& s) { return SurfaceRef(cairo_surface_reference(s.surface.get())); };
  // Unlike the cached surfaces, this one uses the image's own pixels, so the image must outlive
  // its use.
  if (key == 0xffffff && width == image.Width() && height == image.Height())
    return SurfaceRef(cairo_surface_reference(n.surface.get()));
  auto find = [&](uint32_t k) {
    return std::find_if(n.shown.begin(), n.shown.end(),
                        [&](const auto& s) { return s.width == width && s.height == height && s.tint == k; });
  };
  if (auto it = find(key); it != n.shown.end()) {
    // Moves the hit to the front without copying; the back of the list is thus the entry unused
    // for longest.
    n.shown.splice(n.shown.begin(), n.shown, it);
    return ref(n.shown.front());
  }

  Pixels pixels;
  if (auto plain = find(0xffffff); plain != n.shown.end()) {
    // Copied out, so tinting below leaves the untinted entry as it was.
    pixels = PixelsOf(plain->surface.get());  // a new tint of a size already made
  } else if (width == image.Width() && height == image.Height()) {
    pixels = n.original;
  } else {
    // Halve while the next half still covers the target, then average the rest of the way. The halves are
    // not kept: a picture settles at one or two sizes, and they would cost a third of it again.
    const Pixels* level = &n.original;
    Pixels half;
    // From 1000x800 to 200x100 this makes 500x400, then 250x200, and stops as 125 is less than
    // 200. Enlarging skips the loop, and the last test ends it at 1x1 when the target is 0.
    while (level->width / 2 >= width && level->height / 2 >= height && (level->width > 1 || level->height > 1)) {
      half = Halve(*level);
      level = &half;
    }
    pixels = Resample(*level, width, height);
  }
  if (key != 0xffffff) Tint(pixels.data, tint);

  // Evicts before inserting, so the list never exceeds MaxShown.
  if (n.shown.size() >= MaxShown) n.shown.pop_back();
  n.shown.push_front({width, height, key, OwnedSurface(pixels)});
  return ref(n.shown.front());
}

}  // namespace detail
}  // namespace host::render
