/*
 * Drives one HTTP call through one or more sends and leaves a single status behind. The routine
 * sends the current request, waits frame by frame, then either settles the status or has Retry
 * swap in a new request and goes round again. Abort raises a flag that the routine reads when it
 * resumes. After a failure, GetErrorFromFailedRequest turns the status and the last request into a
 * RequestError.
 */
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

#include "host/core/Host.h"
#include "host/io/Http.h"

namespace QUV::Kit::BaseKit::Network {

WebRequestRetryWrapper::WebRequestRetryWrapper(RequestCreator creator, RequestShouldRetry shouldRetry, int timeOutByTry,
                                               int totalRequestTimeout, int maxAutoRetry)
    : TotalRetriesTimeout(totalRequestTimeout),
      TimeOutByTry(timeOutByTry),
      MaxAutoRetry(maxAutoRetry),
      ShouldRetryFunction(shouldRetry ? std::move(shouldRetry) : RequestShouldRetry(DefaultShouldRetryFunction)),
      _requestCreator(std::move(creator)) {
  // The first request exists before any send, so a caller can still adjust it through Request();
  // of such changes, Retry carries over only the JSON parsing.
  _request = _requestCreator();
}

double WebRequestRetryWrapper::Now() { return host::Host::Current().Time().time; }

bool WebRequestRetryWrapper::IsConnectedToInternet() const { return host::io::NetworkReachable(); }

void WebRequestRetryWrapper::Retry() {
  bool parsesJson = false;
  if (_request) {
    parsesJson = _request->ParsesJson();
    _request->Dispose();
  }
  // The assignment destroys the previous request, so a pointer taken earlier from Request() is no
  // longer valid.
  _request = _requestCreator();
  // A try asked to parse its answer on arrival asks it of the next.
  if (parsesJson) _request->SetParseJson(true);
  _timedOut = false;
}

void WebRequestRetryWrapper::Abort() {
  _explicitStop = true;
  if (_request) _request->Abort();
  _requestStatus = RequestErrorStatus::Canceled;
}

host::Routine WebRequestRetryWrapper::SendWebRequest() { return Send(this); }

host::Routine WebRequestRetryWrapper::Send(WebRequestRetryWrapper* self) {
  self->_explicitStop = false;
  self->_timedOut = false;
  // The overall clock starts once per call and is not reset by a retry, so the waits between tries
  // count against the total as well.
  self->_firstRequestStartTime = Now();
  for (;;) {
    self->_requestTryStartTime = Now();
    self->_request->SendWebRequest();
    // Counts sends, not repeats: it is already 1 when the retry function first runs.
    self->_currentNumberOfTry++;
    auto elapsed = [](double since) { return Now() - since; };
    while (!self->_explicitStop && !self->_request->IsDone() &&
           elapsed(self->_requestTryStartTime) < static_cast<float>(self->TimeOutByTry) &&
           elapsed(self->_firstRequestStartTime) < static_cast<float>(self->TotalRetriesTimeout))
      co_await host::NextFrame();

    // Tested first, so a cancelled call is reported as Canceled whatever else ended the wait.
    if (self->_explicitStop) {
      self->_requestStatus = RequestErrorStatus::Canceled;
      co_return;
    }
    if (!self->IsConnectedToInternet()) {
      self->_requestStatus = RequestErrorStatus::NoInternetConnection;
      co_return;
    }
    // Comes before the test for success: with a total of 30, an answer first seen at 30 seconds or
    // later is still a time-out.
    if (elapsed(self->_firstRequestStartTime) >= static_cast<float>(self->TotalRetriesTimeout)) {
      self->_timedOut = true;
      self->_requestStatus = RequestErrorStatus::TimeOut;
      co_return;
    }
    self->_timedOut = elapsed(self->_requestTryStartTime) >= static_cast<float>(self->TimeOutByTry);
    if (self->_request->GetResult() == WebRequest::Result::Success && !self->_timedOut) {
      self->_requestStatus = RequestErrorStatus::None;
      co_return;
    }
    if (self->ShouldRetryFunction(*self)) {
      co_await host::Seconds(MinimalWaitTimeBetweenRetries);
      // Abort may arrive during the pause; without this test the loop would send a new request
      // after it.
      if (self->_explicitStop) {
        self->_requestStatus = RequestErrorStatus::Canceled;
        co_return;
      }
      self->Retry();
      continue;
    }
    switch (self->_request->GetResult()) {
      case WebRequest::Result::ProtocolError:
        self->_requestStatus = RequestErrorStatus::HttpError;
        break;
      case WebRequest::Result::ConnectionError:
      // An answer that could not be taken in is a failure of the exchange, never a success.
      case WebRequest::Result::DataProcessingError:
        self->_requestStatus = RequestErrorStatus::NetworkError;
        break;
      default:
        // Gets here when the try ran out of time, either still in progress or with a success that
        // came too late.
        self->_requestStatus = self->_timedOut ? RequestErrorStatus::TimeOut : RequestErrorStatus::NetworkError;
        break;
    }
    co_return;
  }
}

bool WebRequestRetryWrapper::DefaultShouldRetryFunction(const WebRequestRetryWrapper& w) {
  const WebRequest* r = w.Request();
  bool done = r && r->IsDone();
  // Server errors are repeated while the count of sends is below MaxAutoRetry: with 2, a 503 on
  // the first send is retried (1 < 2) and one on the second is not. The default of 0 allows no
  // retry.
  if (done && r->GetResult() == WebRequest::Result::ProtocolError && r->ResponseCode() >= 500 &&
      w.currentNumberOfTry() < w.MaxAutoRetry)
    return true;
  if (!w.TimedOut()) return false;
  return done && w.currentNumberOfTry() < w.MaxAutoRetry;
}

// Meant for a call that has failed, since the status is passed on as it stands.
RequestError NetworkUtils::GetErrorFromFailedRequest(const IWebRequestRetryWrapper& w) {
  const WebRequest* r = w.Request();
  long code = r ? r->ResponseCode() : 0;
  switch (w.requestStatus()) {
    case RequestErrorStatus::TimeOut:
      return {RequestErrorStatus::TimeOut, code, "the request has timed out", ""};
    case RequestErrorStatus::Canceled:
      return {RequestErrorStatus::Canceled, code, "request has been cancel", ""};
    case RequestErrorStatus::NoInternetConnection:
      return {RequestErrorStatus::NoInternetConnection, 0, "not internet connection", ""};
    default: {
      // No body means that the request had no response handler, while an empty one means that the
      // answer held no text.
      std::optional<std::string> body;
      if (r && r->HasResponseHandler()) body = r->Text();
      return {w.requestStatus(), code, r ? r->Error() : std::string(), body};
    }
  }
}

std::unique_ptr<WebRequest> NetworkUtils::CreateJsonPostRequest(std::string url, std::string jsonBody) {
  auto r = WebRequest::Post(std::move(url), std::move(jsonBody), "application/json");
  // As the body is not kept, an error made from this request carries none, only the code and the
  // message.
  r->SetKeepResponse(false);
  return r;
}

}  // namespace QUV::Kit::BaseKit::Network
