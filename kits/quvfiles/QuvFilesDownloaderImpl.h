#pragma once
// Fetches one file from the file service: a GET with the kit's five headers, whose redirect the HTTP client
// follows to the bytes. 15 s per try, 30 s in all, never retried. Main thread only.
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/base-kit/network/RequestError.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

#include <functional>
#include <memory>
#include <string>

namespace Quv::Kit::QuvFiles {

using QUV::Kit::BaseKit::Network::RequestError;

class IQuvFilesDownloader {
 public:
  virtual ~IQuvFilesDownloader() = default;
  // Exactly one of the callbacks runs, later, on the main thread. An answer over `maxBytes` fails as it streams.
  virtual void DownloadFile(const std::string& url, size_t maxBytes, std::function<void(std::string bytes)> onSuccess,
                            std::function<void(const RequestError&)> onFail) = 0;
};

class QuvFilesDownloaderImpl final : public IQuvFilesDownloader {
 public:
  // An empty app key is allowed: the China build has none.
  QuvFilesDownloaderImpl(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::string xAppKeyBackend,
                         std::string xAppKey, std::string xDeviceType, std::string xAppVersion, std::string xOsVersion);

  void DownloadFile(const std::string& url, size_t maxBytes, std::function<void(std::string bytes)> onSuccess,
                    std::function<void(const RequestError&)> onFail) override;

  static constexpr int TimeOutByTry = 15;
  static constexpr int TotalTimeout = 30;

 private:
  std::unique_ptr<QUV::Kit::BaseKit::Network::WebRequest> CreateRequest(const std::string& url, size_t maxBytes) const;
  static host::Routine DownloadRoutine(std::shared_ptr<QUV::Kit::BaseKit::Network::WebRequestRetryWrapper> wrapper,
                                       std::function<void(std::string bytes)> onSuccess,
                                       std::function<void(const RequestError&)> onFail);

  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  std::string _xAppKeyBackend;
  std::string _xDeviceType;
  std::string _xAppVersion;
  std::string _xAppKey;
  std::string _xOsVersion;
};

}  // namespace Quv::Kit::QuvFiles
