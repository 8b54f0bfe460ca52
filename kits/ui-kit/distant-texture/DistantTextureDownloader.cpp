/*
 * Fetches pictures over the network and shares one request among the callers of the same address.
 * _callbackDictionnary is both the waiting list and the mark that a download is under way: the
 * first caller creates the entry and starts the routine, later ones only join it. When the request
 * ends, the routine decodes the answer, takes the whole list out and gives each waiting caller the
 * same picture or the same error.
 */
#include "kits/ui-kit/distant-texture/DistantTextureDownloader.h"

#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/distant-texture/SpriteUtils.h"

namespace QUV::Kit::UiKit::DistantTexture {
using namespace QUV::Kit::BaseKit;
using Network::NetworkUtils;
using Network::RequestErrorStatus;
using Network::WebRequest;
using Network::WebRequestRetryWrapper;

namespace {
// One caller's callback that throws must not keep the others waiting.
template <class F, class A>
void Answer(const F& callback, const A& argument) {
  try {
    if (callback) callback(argument);
  } catch (...) {
    host::log::EscapedError("[Distant Texture Manager] callback", std::current_exception());
  }
}
}  // namespace

DistantTextureDownloader::DistantTextureDownloader(Async::AsyncJobExecutor* asyncJobExecutor, int requestTimeout)
    : _asyncJobExecutor(asyncJobExecutor), _requestTimeout(requestTimeout) {
  Utils::Precondition::CheckNotNull(_asyncJobExecutor);
}

void DistantTextureDownloader::DownloadTexture(const std::string& url, TextureDownloadedDelegate onSuccess,
                                               OnFailCallback onFail) {
  auto waiting = _callbackDictionnary.find(url);
  if (waiting != _callbackDictionnary.end()) {
    waiting->second.push_back({std::move(onSuccess), std::move(onFail)});
    return;
  }
  // The entry must exist before the job is handed over, since the routine looks up its callers
  // there when it ends.
  _callbackDictionnary[url].push_back({std::move(onSuccess), std::move(onFail)});
  auto wrapper =
      std::make_shared<WebRequestRetryWrapper>([url] { return WebRequest::Get(url); }, nullptr,
                                               WebRequestRetryWrapper::UnimportantRequestTimeout, _requestTimeout, 0);
  _asyncJobExecutor->Execute(Async::MakeJob(DownloadRoutine(this, url, wrapper)));
}

// Removes the entry before any callback runs. A callback that asks for the same address again
// therefore starts a new download and does not join a list that is already being answered.
std::vector<DistantTextureDownloader::DownloadCallbacksContainer> DistantTextureDownloader::TakeWaiting(
    const std::string& url) {
  std::vector<DownloadCallbacksContainer> waiting;
  if (auto it = _callbackDictionnary.find(url); it != _callbackDictionnary.end()) {
    waiting = std::move(it->second);
    _callbackDictionnary.erase(it);
  }
  return waiting;
}

// Static, with its arguments by value: they live in the coroutine's frame across the wait, and the
// Ref shows afterwards whether the downloader still exists.
host::Routine DistantTextureDownloader::DownloadRoutine(host::Ref<DistantTextureDownloader> self, std::string url,
                                                        std::shared_ptr<WebRequestRetryWrapper> wrapper) {
  co_await wrapper->SendWebRequest();
  if (!self) co_return;
  std::optional<DownloadedTexture> downloaded;
  std::optional<RequestError> error;
  if (wrapper->requestStatus() == RequestErrorStatus::None) {
    // The undecoded bytes travel with the sprite, so the storage can write the answer as received
    // without encoding it again.
    auto bytes = std::make_shared<const std::string>(wrapper->Request()->Text());
    try {
      downloaded.emplace(SpriteUtils::LoadSpriteFromRawFile(*bytes), bytes, url);
    } catch (const std::exception& e) {
      // The transfer itself worked, so the real response code is kept: a web page sent with 200 is
      // reported as a NetworkError with code 200.
      error = RequestError(RequestErrorStatus::NetworkError, wrapper->Request()->ResponseCode(),
                           std::string("the answer is not a picture: ") + e.what(), "");
    }
  } else {
    error = NetworkUtils::GetErrorFromFailedRequest(*wrapper);
  }
  // Comes after the last read of the body, the response code and the error.
  wrapper->Request()->Dispose();
  for (const auto& container : self->TakeWaiting(url)) {
    if (downloaded)
      Answer(container.OnSucces, *downloaded);
    else
      Answer(container.OnFail, *error);
  }
}

}  // namespace QUV::Kit::UiKit::DistantTexture
