/*
 * Turns encoded bytes, given directly or read from a file, into a shared picture under one set of
 * size limits.
 */
#include "kits/ui-kit/distant-texture/SpriteUtils.h"

#include "host/io/Files.h"

#include <cstdint>
#include <span>

namespace QUV::Kit::UiKit::DistantTexture {

Sprite SpriteUtils::LoadSpriteFromRawFile(std::string_view rawFile) {
  return host::render::Image::Decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(rawFile.data()), rawFile.size()), Limits);
}

Sprite SpriteUtils::LoadSpriteFromFile(const std::filesystem::path& file) {
  // The contents read here outlive the decoding, so the view stays valid.
  return LoadSpriteFromRawFile(host::io::ReadFile(file));
}

}  // namespace QUV::Kit::UiKit::DistantTexture
