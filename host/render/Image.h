#pragma once
// A decoded picture in premultiplied 0xAARRGGBB pixels, and how it is drawn into a rectangle.
//
// Drawing a picture much smaller than it is would be slow and shimmer if the painter filtered the whole
// picture each frame, so an image keeps copies resampled once, with an area filter, to the sizes it is shown
// at (a few at most) and draws those with a cheap bilinear filter.
#include "host/render/Color.h"
#include "host/render/Paint.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace host::render {

// The largest picture accepted from outside, checked from its header before any pixel is decoded.
struct ImageLimits {
  int maxWidth = 8192;
  int maxHeight = 8192;
};

enum class ImageFit {
  Stretch,  // fills the rectangle, distorting the picture
  Fit,      // the whole picture inside the rectangle, centred
  Fill,     // covers the rectangle, centred, the overflow cut away
};

// Borders of a nine-slice picture in picture pixels. The corners keep their size (times `scale`, screen pixels
// per picture pixel), the edges stretch one way, the centre both.
struct NineSlice {
  float left = 0, top = 0, right = 0, bottom = 0;
  float scale = 1;
};

struct ImageOptions {
  Color tint = colors::White;  // multiplies every pixel, alpha included
  ImageFit fit = ImageFit::Stretch;
  std::optional<NineSlice> nineSlice;  // ignores `fit`
  std::optional<PartialFill> partial;  // a gauge: only this share of the drawn picture shows
};

class Image {
 public:
  // Any thread. PNG or JPEG bytes; raises FormatError for anything else, for truncated or damaged data, and
  // for a picture larger than the limits.
  static std::shared_ptr<const Image> Decode(std::span<const uint8_t> bytes, ImageLimits limits = {});
  // Any thread. The whole file, decoded as above; raises IoError when it cannot be read.
  static std::shared_ptr<const Image> Load(const std::filesystem::path& path, ImageLimits limits = {});
  // Any thread. Premultiplied 0xAARRGGBB pixels, row by row. Raises ArgumentError for a wrong count.
  static std::shared_ptr<const Image> FromPixels(int width, int height, std::span<const uint32_t> pixels);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  uint32_t RawPixel(int x, int y) const;

  // How many resampled copies are kept, for tests and the debug console. Main thread.
  int CachedSizes() const;

  struct Native;
  Native& Impl() const { return *_native; }

 private:
  Image(int width, int height);
  int _width, _height;
  std::unique_ptr<Native> _native;
};

}  // namespace host::render
