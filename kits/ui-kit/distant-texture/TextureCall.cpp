/*
 * Carries a display request from InProgress to its final status and tells the requester the
 * result. Each completion path checks the status, sets the new one, then calls back; a url call
 * also passes the downloaded bytes on through its event. Success insists on InProgress, whereas
 * the failure and download paths quietly return once the call has ended.
 */
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include "kits/base-kit/utils/Precondition.h"

namespace QUV::Kit::UiKit::DistantTexture {
using QUV::Kit::BaseKit::Utils::Precondition;

DownloadedTexture::DownloadedTexture(Texture decoded, std::shared_ptr<const std::string> bytes, std::string address)
    : texture(std::move(decoded)), texturebytes(std::move(bytes)), url(std::move(address)) {
  // The members are checked, since the parameters have been moved from and would read as null.
  Precondition::CheckNotNull(texture);
  Precondition::CheckNotNull(texturebytes);
}

const char* ToString(TextureCallStatus status) {
  switch (status) {
    case TextureCallStatus::InProgress:
      return "InProgress";
    case TextureCallStatus::Canceled:
      return "Canceled";
    case TextureCallStatus::Failed:
      return "Failed";
    case TextureCallStatus::Success:
      return "Success";
  }
  return "?";
}

DisplayCall::DisplayCall(std::string id, DistantSpriteDisplay onSuccess, OnFailCallback onFail)
    : _id(std::move(id)), _onSuccess(std::move(onSuccess)), _onFail(std::move(onFail)) {}

void DisplayCall::Cancel() {
  if (_status == TextureCallStatus::InProgress) _status = TextureCallStatus::Canceled;
}

void DisplayCall::Success(const Sprite& sprite) {
  Precondition::CheckIsTrue(
      _status == TextureCallStatus::InProgress,
      std::string("Display call error : Cannot execute OnSuccess, status should be in progress, is : ") +
          ToString(_status));
  // Set before the callback, so a Cancel arriving from inside it finds the call already ended and
  // changes nothing.
  _status = TextureCallStatus::Success;
  _onSuccess(sprite);
}

void DisplayCall::Fail(const RequestError& error) {
  if (_status != TextureCallStatus::InProgress) return;
  _status = TextureCallStatus::Failed;
  if (_onFail) _onFail(error);
  // The requester's own callback comes first and may be empty; subscribers are told of the failure
  // in both cases.
  OnFail.Raise(_id, error);
}

UrlTextureCall::UrlTextureCall(std::string url, DistantSpriteDisplay onSuccess, OnFailCallback onFail)
    : DisplayCall(std::move(url), std::move(onSuccess), std::move(onFail)) {}

void UrlTextureCall::OnSuccessDownload(const DownloadedTexture& downloadedTexture) {
  // A call cancelled meanwhile neither shows nor stores the picture.
  if (_status != TextureCallStatus::InProgress) return;
  _status = TextureCallStatus::Success;
  _onSuccess(downloadedTexture.texture);
  OnSuccess.Raise(downloadedTexture);
}

QUVFileTextureCall::QUVFileTextureCall(std::string fileId, DistantSpriteDisplay onSuccess, OnFailCallback onFail)
    : DisplayCall(std::move(fileId), std::move(onSuccess), std::move(onFail)) {}

void QUVFileTextureCall::OnSuccessDownload(const Sprite& sprite) {
  // Checked here because Success raises on a cancelled call.
  if (_status == TextureCallStatus::InProgress) Success(sprite);
}

}  // namespace QUV::Kit::UiKit::DistantTexture
