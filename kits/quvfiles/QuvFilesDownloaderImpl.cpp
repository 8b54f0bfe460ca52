/*
 * Downloads a file's bytes over HTTP and reports them or an error through callbacks. DownloadFile
 * wraps a request creator in the retry wrapper and queues DownloadRoutine on the job executor. The
 * routine waits for the answer, takes what it needs from the request, disposes of it and then
 * calls one callback.
 */
#include "kits/quvfiles/QuvFilesDownloaderImpl.h"

#include "kits/base-kit/utils/Precondition.h"

namespace Quv::Kit::QuvFiles {
using namespace QUV::Kit::BaseKit;
using Network::NetworkUtils;
using Network::RequestErrorStatus;
using Network::WebRequest;
using Network::WebRequestRetryWrapper;
using Utils::Precondition;

QuvFilesDownloaderImpl::QuvFilesDownloaderImpl(Async::AsyncJobExecutor* asyncJobExecutor, std::string xAppKeyBackend,
                                               std::string xAppKey, std::string xDeviceType, std::string xAppVersion,
                                               std::string xOsVersion)
    : _asyncJobExecutor(asyncJobExecutor),
      _xAppKeyBackend(std::move(xAppKeyBackend)),
      _xDeviceType(std::move(xDeviceType)),
      _xAppVersion(std::move(xAppVersion)),
      _xAppKey(std::move(xAppKey)),
      _xOsVersion(std::move(xOsVersion)) {
  // The checks read the members, since the string parameters have already been moved from. The
  // executor is held as a plain pointer and not owned, so it must still exist at each DownloadFile
  // call.
  Precondition::CheckNotNull(_asyncJobExecutor);
  Precondition::CheckNeitherNullOrEmpty(std::string_view(_xAppKeyBackend), "appKeyBackend is null or empty");
  Precondition::CheckNeitherNullOrEmpty(std::string_view(_xDeviceType), "xDeviceType is null or empty");
  // The app key is not checked: the China distribution has none, and its files must still download.
  Precondition::CheckNeitherNullOrEmpty(std::string_view(_xAppVersion), "xAppVersion is null or empty");
  Precondition::CheckNeitherNullOrEmpty(std::string_view(_xOsVersion), "xOsVersion is null or empty");
}

// Builds a new request on each call, so the wrapper can ask for one whenever it needs it. The size
// limit is set on the request itself, before it is sent.
std::unique_ptr<WebRequest> QuvFilesDownloaderImpl::CreateRequest(const std::string& url, size_t maxBytes) const {
  auto request = WebRequest::Get(url);
  request->SetKeepResponse(true);
  request->SetMaxBodyBytes(maxBytes);
  request->SetRequestHeader("X-App-Key-Backend", _xAppKeyBackend);
  request->SetRequestHeader("X-Device-Type", _xDeviceType);
  request->SetRequestHeader("X-App-Version", _xAppVersion);
  request->SetRequestHeader("X-OS-Version", _xOsVersion);
  // Sent even when the key is empty; the header then carries an empty value.
  request->SetRequestHeader("X-App-Key", _xAppKey);
  return request;
}

void QuvFilesDownloaderImpl::DownloadFile(const std::string& url, size_t maxBytes,
                                          std::function<void(std::string bytes)> onSuccess,
                                          std::function<void(const RequestError&)> onFail) {
  // Both callbacks are checked before anything is queued, because the routine calls whichever
  // applies without testing it.
  Precondition::CheckNotNull(onSuccess);
  Precondition::CheckNotNull(onFail);
  // The creator copies what it needs, so a wrapper outliving this downloader still builds its requests.
  auto creator = [self = *this, url, maxBytes] { return self.CreateRequest(url, maxBytes); };
  auto wrapper = std::make_shared<WebRequestRetryWrapper>(creator, nullptr, TimeOutByTry, TotalTimeout, 0);
  // The callbacks are moved into the routine, which is static and takes its parameters by value.
  // The coroutine frame therefore owns the wrapper and both callbacks after this call has
  // returned; reference parameters could dangle once it suspends.
  _asyncJobExecutor->Execute(Async::MakeJob(DownloadRoutine(wrapper, std::move(onSuccess), std::move(onFail))));
}

host::Routine QuvFilesDownloaderImpl::DownloadRoutine(std::shared_ptr<WebRequestRetryWrapper> wrapper,
                                                      std::function<void(std::string bytes)> onSuccess,
                                                      std::function<void(const RequestError&)> onFail) {
  co_await wrapper->SendWebRequest();
  if (wrapper->requestStatus() == RequestErrorStatus::None) {
    // The body is put into a string of its own before Dispose, and the callback runs after it, so
    // the request is already released if the callback starts another download. The string may hold
    // binary data, zero bytes included.
    std::string bytes = wrapper->Request()->Text();
    wrapper->Request()->Dispose();
    onSuccess(std::move(bytes));
  } else {
    // The error is built from the wrapper while its request has not yet been disposed of.
    RequestError error = NetworkUtils::GetErrorFromFailedRequest(*wrapper);
    wrapper->Request()->Dispose();
    onFail(error);
  }
}

}  // namespace Quv::Kit::QuvFiles
