#pragma once
// Pixel work of the images: decoding, resampling and tinting, on plain premultiplied 0xAARRGGBB words.
#include "host/render/Color.h"
#include "host/render/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host::render::detail {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;
};

// Raise FormatError; the size is checked against the limits before the pixels are decoded.
Pixels DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits);
Pixels DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits);

// Half the size in each direction (never below 1), each pixel the mean of the ones it covers.
Pixels Halve(const Pixels& source);
// Any size: an area average where it shrinks, linear where it grows.
Pixels Resample(const Pixels& source, int width, int height);
// Multiplies every channel by the tint's (alpha excepted: that is applied when painting).
void Tint(std::span<uint32_t> pixels, Color tint);

}  // namespace host::render::detail
