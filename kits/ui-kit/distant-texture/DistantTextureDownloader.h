#pragma once
// Downloads pictures by address, one download per address at a time: later requests for an address wait for
// the one under way. An answer that is not a picture is a failure. Main thread only.
#include "host/scene/Ref.h"
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QUV::Kit::UiKit::DistantTexture {

class IDistantTextureDownloader {
 public:
  virtual ~IDistantTextureDownloader() = default;
  // Exactly one of the callbacks runs, later.
  virtual void DownloadTexture(const std::string& url, TextureDownloadedDelegate onSuccess, OnFailCallback onFail) = 0;
};

class DistantTextureDownloader final : public host::Object, public IDistantTextureDownloader {
 public:
  // `requestTimeout`: seconds over the whole download; each try has 15.
  DistantTextureDownloader(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, int requestTimeout);

  void DownloadTexture(const std::string& url, TextureDownloadedDelegate onSuccess, OnFailCallback onFail) override;

  struct DownloadCallbacksContainer {
    TextureDownloadedDelegate OnSucces;
    OnFailCallback OnFail;
  };

 private:
  static host::Routine DownloadRoutine(host::Ref<DistantTextureDownloader> self, std::string url,
                                       std::shared_ptr<QUV::Kit::BaseKit::Network::WebRequestRetryWrapper> wrapper);
  std::vector<DownloadCallbacksContainer> TakeWaiting(const std::string& url);

  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  int _requestTimeout;
  std::map<std::string, std::vector<DownloadCallbacksContainer>> _callbackDictionnary;
};

}  // namespace QUV::Kit::UiKit::DistantTexture
