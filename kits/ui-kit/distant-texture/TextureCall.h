#pragma once
// One request to show a remote image: its status, and how it completes. A call leaves InProgress once, for
// Success, Failed or Canceled; later results for it are ignored. Main thread only.
#include "host/core/Event.h"
#include "host/render/Image.h"
#include "kits/base-kit/network/RequestError.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QUV::Kit::UiKit::DistantTexture {

using QUV::Kit::BaseKit::Network::RequestError;

// A decoded picture is immutable and shared: one may be on several screens and in the cache at once.
using Sprite = std::shared_ptr<const host::render::Image>;
using Texture = Sprite;

struct DownloadedTexture {
  Texture texture;
  std::shared_ptr<const std::string> texturebytes;  // the answer's body as received
  std::string url;

  DownloadedTexture(Texture decoded, std::shared_ptr<const std::string> bytes, std::string address);
};

using DistantSpriteDisplay = std::function<void(const Sprite& sprite)>;
using TextureDownloadedDelegate = std::function<void(const DownloadedTexture& downloadedTexture)>;
using TextureCallSuccess = host::Event<const std::string& /*id*/, const Sprite&>;
using TextureCallFail = host::Event<const std::string& /*id*/, const RequestError&>;
using OnFailCallback = std::function<void(const RequestError& error)>;

enum class TextureCallStatus { InProgress = 0, Canceled = 1, Failed = 2, Success = 3 };
const char* ToString(TextureCallStatus status);

class ITextureCall {
 public:
  virtual ~ITextureCall() = default;
  virtual TextureCallStatus Status() const = 0;
};

class IInternalDisplayCall {
 public:
  virtual ~IInternalDisplayCall() = default;
  // InProgress becomes Canceled; any other status stays.
  virtual void Cancel() = 0;
};

// What both kinds of call share.
class DisplayCall : public ITextureCall, public IInternalDisplayCall {
 public:
  void Cancel() override;
  TextureCallStatus Status() const override { return _status; }
  // Raises a failed precondition unless InProgress.
  void Success(const Sprite& sprite);
  // Ignored unless InProgress.
  void Fail(const RequestError& error);
  TextureCallFail OnFail;
  // Subscriptions to this call's own events live as long as it does.
  void Keep(host::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

 protected:
  DisplayCall(std::string id, DistantSpriteDisplay onSuccess, OnFailCallback onFail);
  std::string _id;
  DistantSpriteDisplay _onSuccess;
  OnFailCallback _onFail;
  TextureCallStatus _status = TextureCallStatus::InProgress;

 private:
  std::vector<host::Subscription> _subscriptions;  // declared after the events, so dropped before them
};

class UrlTextureCall final : public DisplayCall {
 public:
  UrlTextureCall(std::string url, DistantSpriteDisplay onSuccess, OnFailCallback onFail);
  const std::string& Url() const { return _id; }
  // Raised after the caller was given the picture; the disk cache listens.
  host::Event<const DownloadedTexture&> OnSuccess;
  void OnSuccessDownload(const DownloadedTexture& downloadedTexture);
};

class QUVFileTextureCall final : public DisplayCall {
 public:
  QUVFileTextureCall(std::string fileId, DistantSpriteDisplay onSuccess, OnFailCallback onFail);
  const std::string& FileId() const { return _id; }
  TextureCallSuccess OnSuccess;  // nobody raises it; kept for listeners written against it
  void OnSuccessDownload(const Sprite& sprite);
};

}  // namespace QUV::Kit::UiKit::DistantTexture
