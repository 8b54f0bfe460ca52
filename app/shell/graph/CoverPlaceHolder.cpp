/*
 * Paints a 256 by 256 opaque picture pixel by pixel, blending a faint ring over a vertical
 * gradient.
 */
#include "app/shell/graph/CoverPlaceHolder.h"

#include "host/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace TreskScripts::PadScene {

QUV::Kit::UiKit::DistantTexture::Sprite CoverPlaceHolder() {
  constexpr int Size = 256;
  std::vector<uint32_t> pixels(Size * Size);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      // The ground's two violets from top to bottom, and a ring of the quiet colour around the centre.
      float t = static_cast<float>(y) / (Size - 1);
      float r = 0x16 + (0x0B - 0x16) * t, g = 0x00 + (0x00 - 0x00) * t, b = 0x41 + (0x24 - 0x41) * t;
      // The half pixel puts the centre between columns 127 and 128, which lie at -0.5 and 0.5, so
      // the ring is symmetrical.
      float dx = x - Size / 2.f + 0.5f, dy = y - Size / 2.f + 0.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      // The ring peaks at a radius of 76.8 with a weight of 0.35 and fades to nothing 6 pixels
      // either side; 3 pixels off, the weight is 0.175.
      float ring = std::clamp(1.f - std::abs(d - Size * 0.3f) / 6.f, 0.f, 1.f) * 0.35f;
      r += (0x96 - r) * ring, g += (0x95 - g) * ring, b += (0xFF - b) * ring;
      pixels[y * Size + x] =
          0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    }
  }
  return host::render::Image::FromPixels(Size, Size, pixels);
}

}  // namespace TreskScripts::PadScene
