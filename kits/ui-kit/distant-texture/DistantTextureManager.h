#pragma once
// Shows remote pictures: by address, through a download and a disk cache; by file id, through the files
// kit and a memory cache that lives as long as the manager. Every display returns its call, which reports
// its status and can be cancelled. Main thread only.
#include "host/scene/Ref.h"
#include "host/ui/Graphic.h"
#include "kits/base-kit/EnumUtils.h"
#include "kits/quvfiles/IQuvFileHandler.h"
#include "kits/ui-kit/distant-texture/DistantTextureDownloader.h"
#include "kits/ui-kit/distant-texture/DistantTextureStorage.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <map>
#include <memory>
#include <string>

namespace QUV::Kit::UiKit::DistantTexture {

using Quv::Kit::QuvFiles::IQuvFileHandler;
using TextureCallPtr = std::shared_ptr<ITextureCall>;

class IDistantTextureManager {
 public:
  virtual ~IDistantTextureManager() = default;
  // `onFail` may be empty. An empty address is an ArgumentError.
  virtual TextureCallPtr DisplayTexture(const std::string& url, DistantSpriteDisplay onSuccess,
                                        OnFailCallback onFail) = 0;
  // Into the image, which shows the placeholder (if any) while the picture is on its way.
  virtual TextureCallPtr DisplayTexture(const std::string& url, host::ui::Image* image, Sprite placeholder,
                                        OnFailCallback onFail) = 0;
  virtual TextureCallPtr DisplayQuvFileTexture(const std::string& fileId, DistantSpriteDisplay onSuccess,
                                               OnFailCallback onFail) = 0;
  virtual TextureCallPtr DisplayQuvFileTexture(const std::string& fileId, host::ui::Image* image, Sprite placeholder,
                                               OnFailCallback onFail) = 0;
  // The download goes on for other callers; this call's result is ignored. ArgumentError for a call that
  // no manager of this kind made.
  virtual void CancelDisplay(const TextureCallPtr& displayCall) = 0;
};

// Puts a picture into an image that may be gone by the time the picture arrives.
struct SpriteAssigner {
  host::Ref<host::ui::Image> _uiComponent;
  void SetSprite(const Sprite& sprite) const {
    if (auto* image = _uiComponent.Get()) image->SetSprite(sprite);
  }
};

class DistantTextureManager final : public host::Object, public IDistantTextureManager {
 public:
  // The file handler may be null: then only addresses can be shown.
  DistantTextureManager(std::shared_ptr<IDistantTextureDownloader> distantTextureDownloader,
                        std::shared_ptr<IDistantTextureStorage> distantTextureStorage,
                        std::shared_ptr<IQuvFileHandler> quvFileHandler, QUV::Kit::BaseKit::LogLevel logLevel);

  TextureCallPtr DisplayTexture(const std::string& url, DistantSpriteDisplay onSuccess, OnFailCallback onFail) override;
  TextureCallPtr DisplayTexture(const std::string& url, host::ui::Image* image, Sprite placeholder,
                                OnFailCallback onFail) override;
  TextureCallPtr DisplayQuvFileTexture(const std::string& fileId, DistantSpriteDisplay onSuccess,
                                       OnFailCallback onFail) override;
  TextureCallPtr DisplayQuvFileTexture(const std::string& fileId, host::ui::Image* image, Sprite placeholder,
                                       OnFailCallback onFail) override;
  void CancelDisplay(const TextureCallPtr& displayCall) override;

 private:
  // Decodes a freshly fetched file once, for the memory cache and for the call that asked.
  struct SpriteMemorizer {
    std::shared_ptr<QUVFileTextureCall> _downloadCall;
    std::map<std::string, Sprite>* _spriteCache;
    std::string _spriteId;
    void PutInCache(const std::string& spritePath) const;
  };
  bool DoesNeedAPlaceHolder(const ITextureCall& call, const std::string& fileId) const;
  void LogUrlError(const std::string& url, const RequestError& error) const;
  void LogFileError(const std::string& fileId, const RequestError& error) const;

  std::shared_ptr<IDistantTextureDownloader> _distantTextureDownloader;
  std::shared_ptr<IDistantTextureStorage> _distantTextureStorage;
  std::shared_ptr<IQuvFileHandler> _quvQuvFileHandler;
  QUV::Kit::BaseKit::LogLevel _logLevel;
  std::map<std::string, Sprite> _cachedSprites;
};

}  // namespace QUV::Kit::UiKit::DistantTexture
