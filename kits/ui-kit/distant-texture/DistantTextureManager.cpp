/*
 * Joins the picture sources to the call objects that callers hold. An address is looked up in the
 * storage first and downloaded on a miss, and a successful download is stored on the way. A file
 * id is looked up in _cachedSprites first; on a miss the file handler supplies a path, and
 * SpriteMemorizer decodes the file, caches the sprite and completes the call. The image overloads
 * wrap the callback overloads and add the placeholder.
 */
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/distant-texture/SpriteUtils.h"

namespace QUV::Kit::UiKit::DistantTexture {
using QUV::Kit::BaseKit::LogLevel;
using QUV::Kit::BaseKit::Network::RequestErrorStatus;
using QUV::Kit::BaseKit::Utils::Precondition;

DistantTextureManager::DistantTextureManager(std::shared_ptr<IDistantTextureDownloader> distantTextureDownloader,
                                             std::shared_ptr<IDistantTextureStorage> distantTextureStorage,
                                             std::shared_ptr<IQuvFileHandler> quvFileHandler, LogLevel logLevel)
    : _distantTextureDownloader(std::move(distantTextureDownloader)),
      _distantTextureStorage(std::move(distantTextureStorage)),
      _quvQuvFileHandler(std::move(quvFileHandler)),
      _logLevel(logLevel) {
  // The file handler is not checked here because it is optional; DisplayQuvFileTexture checks it
  // on use.
  Precondition::CheckNotNull(_distantTextureDownloader);
  Precondition::CheckNotNull(_distantTextureStorage);
}

TextureCallPtr DistantTextureManager::DisplayTexture(const std::string& url, DistantSpriteDisplay onSuccess,
                                                     OnFailCallback onFail) {
  if (url.empty()) throw host::ArgumentError("[Distant Texture Manager] url shouldn't be null (Parameter 'url')");
  Precondition::CheckNotNull(onSuccess);
  auto call = std::make_shared<UrlTextureCall>(url, std::move(onSuccess), std::move(onFail));
  Sprite sprite;
  // A hit completes the call before it is returned, so the caller may get a finished call. Nothing
  // is downloaded, stored or logged then.
  if (_distantTextureStorage->TryGetTexture(url, sprite)) {
    call->Success(sprite);
    return call;
  }
  // Both subscriptions are made before the download starts, so no answer can come too early for
  // them. This one holds the storage itself and does not depend on the manager's lifetime; the
  // logging one uses the manager and is therefore guarded.
  call->Keep(call->OnSuccess.Subscribe(
      [storage = _distantTextureStorage](const DownloadedTexture& texture) { storage->AddStoredTexture(texture); }));
  call->Keep(call->OnFail.Subscribe(
      host::Guard(this, [this](const std::string& id, const RequestError& error) { LogUrlError(id, error); })));
  // The callbacks share ownership of the call, so it lasts until the answer even if the caller
  // drops its pointer.
  _distantTextureDownloader->DownloadTexture(
      url, [call](const DownloadedTexture& texture) { call->OnSuccessDownload(texture); },
      [call](const RequestError& error) { call->Fail(error); });
  return call;
}

TextureCallPtr DistantTextureManager::DisplayTexture(const std::string& url, host::ui::Image* image, Sprite placeholder,
                                                     OnFailCallback onFail) {
  Precondition::CheckNotNull(image);
  SpriteAssigner assigner{image};
  auto call = DisplayTexture(url, [assigner](const Sprite& sprite) { assigner.SetSprite(sprite); }, std::move(onFail));
  // Checked after the inner call returns: a storage hit has already put the real picture into the
  // image, and a placeholder set now would cover it.
  if (call->Status() == TextureCallStatus::InProgress && placeholder) image->SetSprite(placeholder);
  return call;
}

TextureCallPtr DistantTextureManager::DisplayQuvFileTexture(const std::string& fileId, DistantSpriteDisplay onSuccess,
                                                            OnFailCallback onFail) {
  Precondition::CheckNotNull(_quvQuvFileHandler,
                             "[Distant Texture Manager] a IQuvFilesHandler should be given at initialization to use "
                             "QuvFiles features");
  Precondition::CheckNotNull(onSuccess);
  auto call = std::make_shared<QUVFileTextureCall>(fileId, std::move(onSuccess), std::move(onFail));
  call->Keep(call->OnFail.Subscribe(
      host::Guard(this, [this](const std::string& id, const RequestError& error) { LogFileError(id, error); })));
  if (auto cached = _cachedSprites.find(fileId); cached != _cachedSprites.end()) {
    call->Success(cached->second);
    return call;
  }
  // The memorizer carries a plain pointer to _cachedSprites. The guard on the success callback is
  // what ties its use to the life of the manager.
  SpriteMemorizer memorizer{call, &_cachedSprites, fileId};
  _quvQuvFileHandler->RequestFilePath(
      fileId, host::Guard(this, [memorizer](const std::string& path) { memorizer.PutInCache(path); }),
      [call](const RequestError& error) { call->Fail(error); });
  return call;
}

TextureCallPtr DistantTextureManager::DisplayQuvFileTexture(const std::string& fileId, host::ui::Image* image,
                                                            Sprite placeholder, OnFailCallback onFail) {
  Precondition::CheckNotNull(image);
  SpriteAssigner assigner{image};
  auto call = DisplayQuvFileTexture(
      fileId, [assigner](const Sprite& sprite) { assigner.SetSprite(sprite); }, std::move(onFail));
  if (placeholder && DoesNeedAPlaceHolder(*call, fileId)) image->SetSprite(placeholder);
  return call;
}

// Looks in the cache again because several calls for one id may have been waiting for the path
// together. The first to arrive decodes the file; the next finds its sprite and only completes its
// own call.
void DistantTextureManager::SpriteMemorizer::PutInCache(const std::string& spritePath) const {
  Sprite sprite;
  if (auto cached = _spriteCache->find(_spriteId); cached != _spriteCache->end()) {
    sprite = cached->second;
  } else {
    try {
      sprite = SpriteUtils::LoadSpriteFromFile(spritePath);
    } catch (const std::exception& e) {
      // Not a picture, or gone: nothing is cached, so a later display tries again.
      _downloadCall->Fail(
          RequestError(RequestErrorStatus::NetworkError, 0, std::string("the file is not a picture: ") + e.what(), ""));
      return;
    }
    (*_spriteCache)[_spriteId] = sprite;
  }
  _downloadCall->OnSuccessDownload(sprite);
}

// A call can be in progress while its sprite is already cached; the image then goes without a
// placeholder.
bool DistantTextureManager::DoesNeedAPlaceHolder(const ITextureCall& call, const std::string& fileId) const {
  return call.Status() == TextureCallStatus::InProgress && !_cachedSprites.contains(fileId);
}

// A null pointer ends in the same ArgumentError, since the cast of null gives null.
void DistantTextureManager::CancelDisplay(const TextureCallPtr& displayCall) {
  auto* call = dynamic_cast<IInternalDisplayCall*>(displayCall.get());
  if (!call) throw host::ArgumentError("[Distant Texture Manager] the display call was not made by this manager");
  call->Cancel();
}

// Only the Debug level prints; at any other level the failure reaches the caller through onFail
// alone.
void DistantTextureManager::LogUrlError(const std::string& url, const RequestError& error) const {
  if (_logLevel == LogLevel::Debug)
    host::log::Error("[Distant Texture Manager] error with url : {}\n{}", url, error.ToString());
}

void DistantTextureManager::LogFileError(const std::string& fileId, const RequestError& error) const {
  if (_logLevel == LogLevel::Debug)
    host::log::Error("[Distant Texture Manager] error on File id : {}\n{}", fileId, error.ToString());
}

}  // namespace QUV::Kit::UiKit::DistantTexture
