#pragma once
// The data of one pack cell: the pack shown and the services every cell of the same list shares.
#include "kits/ui-kit/distant-texture/TextureCall.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <memory>
#include <string>

namespace TreskScripts::Sample {
class SampleManager;
}
namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
}
namespace TreskScripts::Quality {
class ScreenHelper;
}

namespace TreskScripts::SamplePackItem {

// One per list, built by the list's owner.
struct SamplePackItemReferences {
  Audio::Preview::PreviewManager* PreviewManager = nullptr;
  Sample::SampleManager* SampleManager = nullptr;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* SpriteDisplayer = nullptr;
  // Tells the screen quality, by which the cover's size is chosen.
  const Quality::ScreenHelper* ScreenHelper = nullptr;
  QUV::Kit::UiKit::DistantTexture::Sprite PlaceHolder;
};
using SamplePackItemReferencesPtr = std::shared_ptr<const SamplePackItemReferences>;

struct SamplePackItemData final : QUV::Kit::UiKit::Recycler::RecyclableEntryConfig {
  SamplePackItemData(std::string samplePackId, SamplePackItemReferencesPtr references)
      : SamplePackId(std::move(samplePackId)), References(std::move(references)) {}
  std::string SamplePackId;
  SamplePackItemReferencesPtr References;
};

}  // namespace TreskScripts::SamplePackItem
