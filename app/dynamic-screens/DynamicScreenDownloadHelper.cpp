/*
 * Hands a picture request to the remote-image service, with the kit's success callback wrapped so
 * that an empty one is skipped.
 */
#include "app/dynamic-screens/DynamicScreenDownloadHelper.h"

#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

namespace QUV::Kit::Bridges {

DynamicScreenDownloadHelper::DynamicScreenDownloadHelper(
    UiKit::DistantTexture::IDistantTextureManager& textureDownloader)
    : _textureDownloader(&textureDownloader) {}

void DynamicScreenDownloadHelper::DownloadTexture(const std::string& url, DynamicScreens::SpriteDownloaded onSuccess,
                                                  std::function<void(const BaseKit::Network::RequestError&)> onFail) {
  // onSuccess is moved into the closure, which then owns it; onFail is passed on unwrapped, so an
  // empty one reaches the service as it is.
  _textureDownloader->DisplayTexture(
      url,
      [operation = DownloadBridgeOperation{std::move(onSuccess)}](const UiKit::DistantTexture::Sprite& sprite) {
        operation.Deliver(sprite);
      },
      std::move(onFail));
}

}  // namespace QUV::Kit::Bridges
