#pragma once
// Pictures from PNG or JPEG files and bytes: the distant-texture kit's decoder, under the shell's name. Any thread.
#include "kits/ui-kit/distant-texture/SpriteUtils.h"

namespace TreskScripts::Utils {

using QUVSpriteUtility = QUV::Kit::UiKit::DistantTexture::SpriteUtils;

}  // namespace TreskScripts::Utils
