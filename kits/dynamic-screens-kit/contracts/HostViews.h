#pragma once
// The host's picture service and its observer of embedded custom views. Main thread.
#include "kits/base-kit/network/RequestError.h"

#include <functional>
#include <memory>
#include <string>

namespace host {
class Node;
}
namespace host::render {
class Image;
}

namespace QUV::Kit::DynamicScreens {

using Sprite = std::shared_ptr<const host::render::Image>;
using SpriteDownloaded = std::function<void(Sprite downloadedSprite)>;

class ITextureDownloader {
 public:
  virtual ~ITextureDownloader() = default;
  virtual void DownloadTexture(const std::string& url, SpriteDownloaded onSuccess,
                               std::function<void(const BaseKit::Network::RequestError&)> onFail) = 0;
};

// A place holder in a page under which the host puts its own content.
class IEmbeddedUiElement {
 public:
  virtual ~IEmbeddedUiElement() = default;
  virtual std::string GetId() const = 0;
  virtual void GoToNextView() = 0;
  virtual host::Node* GetRoot() = 0;
};

class EmbeddedUiObserver {
 public:
  virtual ~EmbeddedUiObserver() = default;
  virtual void OnCustomViewInstantiated(IEmbeddedUiElement& embeddedUi) = 0;
  virtual void OnCustomViewWillBeDisplayed(IEmbeddedUiElement& embeddedUi) = 0;
  virtual void OnCustomViewDisplayed(IEmbeddedUiElement& embeddedUi) = 0;
  virtual void OnCustomViewHidden(IEmbeddedUiElement& embeddedUi) = 0;
};

}  // namespace QUV::Kit::DynamicScreens
