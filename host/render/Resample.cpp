// Resampling of premultiplied pixels: averaging premultiplied values keeps transparent edges free of fringes.
#include "host/render/detail/Pixels.h"

#include <algorithm>
#include <cmath>

namespace host::render::detail {
namespace {

// The source pixels one output pixel draws on along one axis, with their weights.
struct Taps {
  std::vector<int> first;     // per output pixel
  std::vector<int> count;     // per output pixel
  std::vector<float> weight;  // `count` weights per output pixel, in order
  int maxCount = 0;
};

Taps MakeTaps(int from, int to) {
  Taps t;
  t.first.resize(to);
  t.count.resize(to);
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    size_t start = t.weight.size();
    if (scale > 1) {
      // Shrinking: each output pixel is the mean of the source span it covers, partial pixels in part.
      const double lo = i * scale, hi = (i + 1) * scale;
      const int a = static_cast<int>(std::floor(lo)), b = std::min(from, static_cast<int>(std::ceil(hi)));
      t.first[i] = a;
      for (int s = a; s < b; ++s)
        t.weight.push_back(static_cast<float>((std::min<double>(s + 1, hi) - std::max<double>(s, lo)) / scale));
    } else {
      // Growing: linear between the two nearest source pixels, edges held.
      const double c = (i + 0.5) * scale - 0.5;
      const int a = static_cast<int>(std::floor(c));
      const float f = static_cast<float>(c - a);
      const int s0 = std::clamp(a, 0, from - 1), s1 = std::clamp(a + 1, 0, from - 1);
      t.first[i] = s0;
      if (s1 == s0) {
        t.weight.push_back(1);
      } else {
        t.weight.push_back(1 - f);
        t.weight.push_back(f);
      }
    }
    t.count[i] = static_cast<int>(t.weight.size() - start);
    t.maxCount = std::max(t.maxCount, t.count[i]);
  }
  return t;
}

uint32_t Pack(const float* c) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
  uint32_t a = q(c[3]);
  // Rounding must never leave a colour channel above its alpha in premultiplied form.
  auto ch = [&](float v) { return std::min(q(v), a); };
  return (a << 24) | (ch(c[0]) << 16) | (ch(c[1]) << 8) | ch(c[2]);
}

}  // namespace

Pixels Halve(const Pixels& src) {
  Pixels out{std::max(1, src.width / 2), std::max(1, src.height / 2), {}};
  out.data.resize(static_cast<size_t>(out.width) * out.height);
  const int dx = src.width > 1 ? 1 : 0, dy = src.height > 1 ? src.width : 0;
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* row = src.data.data() + static_cast<size_t>(y) * (src.height > 1 ? 2 : 1) * src.width;
    uint32_t* o = out.data.data() + static_cast<size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const uint32_t* p = row + x * (src.width > 1 ? 2 : 1);
      const uint32_t q[4] = {p[0], p[dx], p[dy], p[dy + dx]};
      // Two bytes at a time: the sum of four bytes fits in the ten bits kept between them.
      uint64_t lo = 0, hi = 0;
      for (uint32_t v : q) {
        lo += v & 0x00ff00ffu;
        hi += (v >> 8) & 0x00ff00ffu;
      }
      lo = ((lo + 0x00020002u) >> 2) & 0x00ff00ffu;
      hi = ((hi + 0x00020002u) >> 2) & 0x00ff00ffu;
      o[x] = static_cast<uint32_t>(lo | (hi << 8));
    }
  }
  return out;
}

Pixels Resample(const Pixels& src, int width, int height) {
  if (width == src.width && height == src.height) return src;
  const Taps h = MakeTaps(src.width, width), v = MakeTaps(src.height, height);
  // Rows first, into floats, then columns.
  std::vector<float> rows(static_cast<size_t>(src.height) * width * 4);
  for (int y = 0; y < src.height; ++y) {
    const uint32_t* in = src.data.data() + static_cast<size_t>(y) * src.width;
    float* out = rows.data() + static_cast<size_t>(y) * width * 4;
    const float* w = h.weight.data();
    for (int x = 0; x < width; ++x, out += 4) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < h.count[x]; ++k, ++w) {
        uint32_t p = in[h.first[x] + k];
        acc[0] += *w * static_cast<float>((p >> 16) & 0xff);
        acc[1] += *w * static_cast<float>((p >> 8) & 0xff);
        acc[2] += *w * static_cast<float>(p & 0xff);
        acc[3] += *w * static_cast<float>(p >> 24);
      }
      std::copy_n(acc, 4, out);
    }
  }
  Pixels dst{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  const float* w = v.weight.data();
  std::vector<float> acc(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    std::fill(acc.begin(), acc.end(), 0.f);
    for (int k = 0; k < v.count[y]; ++k, ++w) {
      const float* row = rows.data() + static_cast<size_t>(v.first[y] + k) * width * 4;
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += *w * row[i];
    }
    uint32_t* out = dst.data.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = Pack(&acc[static_cast<size_t>(x) * 4]);
  }
  return dst;
}

void Tint(std::span<uint32_t> pixels, Color tint) {
  auto factor = [](float c) { return static_cast<uint32_t>(std::lround(std::clamp(c, 0.f, 1.f) * 256.f)); };
  const uint32_t r = factor(tint.r), g = factor(tint.g), b = factor(tint.b);
  for (uint32_t& p : pixels) {
    p = (p & 0xff000000u) | ((((p >> 16) & 0xff) * r >> 8) << 16) | ((((p >> 8) & 0xff) * g >> 8) << 8) |
        ((p & 0xff) * b >> 8);
  }
}

}  // namespace host::render::detail
