#pragma once
// Pictures from the bytes of a PNG or JPEG. Any thread.
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <filesystem>
#include <string_view>

namespace QUV::Kit::UiKit::DistantTexture {

struct SpriteUtils {
  // Remote pictures are covers and banners; a header announcing more than this is refused before decoding.
  static constexpr host::render::ImageLimits Limits{4096, 4096};

  // FormatError for bytes that are not a picture within the limits.
  static Sprite LoadSpriteFromRawFile(std::string_view rawFile);
  // As above; IoError when the file cannot be read.
  static Sprite LoadSpriteFromFile(const std::filesystem::path& file);
  // A sprite covers its whole texture, so the one picture serves as both.
  static Sprite GetSpriteFromTexture(const Texture& texture) { return texture; }
};

}  // namespace QUV::Kit::UiKit::DistantTexture
