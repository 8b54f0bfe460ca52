#pragma once
// A picture in memory: 32-bit pixels, premultiplied alpha, stored as 0xAARRGGBB words (the byte order of
// the machine), which is what the window's ARGB8888 surface holds. Main thread, like the painter on it.
#include "host/render/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace host::render {

class Surface {
 public:
  // A transparent picture of its own. Raises ArgumentError for a size below 1 or above 16384.
  Surface(int width, int height);
  // Paints into memory the window gives; it must outlive the surface. `stride` is bytes per row, at least
  // width * 4 and a multiple of 4.
  static std::unique_ptr<Surface> Wrap(uint32_t* pixels, int width, int height, int stride);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }

  // One pixel as stored: premultiplied 0xAARRGGBB. Raises ArgumentError outside the picture.
  uint32_t RawPixel(int x, int y) const;
  // The same with straight alpha, for tests and tools.
  Color PixelAt(int x, int y) const;

  // Raises IoError when the file cannot be written.
  void WritePng(const std::filesystem::path& path) const;
  std::vector<uint8_t> EncodePng() const;

  // The memory was written by someone other than a painter (the window, a copy).
  void MarkDirty();

  struct Native;
  Native& Impl() const { return *_native; }

 private:
  Surface() = default;
  int _width = 0, _height = 0;
  std::unique_ptr<Native> _native;
};

}  // namespace host::render
