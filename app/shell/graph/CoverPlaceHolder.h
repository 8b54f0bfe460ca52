#pragma once
// The picture a pack's cover shows until its own arrives: the night ground with a faint disc. Any thread.
#include "kits/ui-kit/distant-texture/TextureCall.h"

namespace TreskScripts::PadScene {

QUV::Kit::UiKit::DistantTexture::Sprite CoverPlaceHolder();

}  // namespace TreskScripts::PadScene
