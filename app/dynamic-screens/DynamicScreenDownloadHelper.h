#pragma once
// The kit's pictures come through the application's remote-image service and its cache. Main thread.
#include "kits/dynamic-screens-kit/contracts/HostViews.h"

namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
}

namespace QUV::Kit::Bridges {

// One request: the kit's callback, handed the picture once the service has it.
struct DownloadBridgeOperation {
  DynamicScreens::SpriteDownloaded onSuccess;
  void Deliver(const DynamicScreens::Sprite& sprite) const {
    if (onSuccess) onSuccess(sprite);
  }
};

class DynamicScreenDownloadHelper final : public DynamicScreens::ITextureDownloader {
 public:
  // The service must outlive the helper.
  explicit DynamicScreenDownloadHelper(UiKit::DistantTexture::IDistantTextureManager& textureDownloader);
  void DownloadTexture(const std::string& url, DynamicScreens::SpriteDownloaded onSuccess,
                       std::function<void(const BaseKit::Network::RequestError&)> onFail) override;

 private:
  UiKit::DistantTexture::IDistantTextureManager* _textureDownloader;
};

}  // namespace QUV::Kit::Bridges
