/*
 * Sends requests as jobs on the executor and brings each outcome to the caller's callbacks. The
 * public request methods pack their arguments into a Call, Start runs it as a routine, and
 * OnRequestFinished decides what follows; Finish then picks the callback by the call's kind.
 * RefreshTokenRequestSender steps in at that point: on a token error it first sends a refresh
 * request, then replays the original call once. Log lines about requests have their JSON secrets
 * masked, while the callbacks get the unmasked text.
 */
#include "kits/base-kit/network/RequestSender.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Http.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>
#include <cctype>

namespace QUV::Kit::BaseKit::Network {

AbstractRequestSender::AbstractRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel,
                                             const std::string& logHeader)
    : _asyncJobExecutor(asyncJobExecutor), _logLevel(logLevel), _logHeader("[" + logHeader + "]") {
  Utils::Precondition::CheckNotNull(asyncJobExecutor);
}

void AbstractRequestSender::RequestJob(WrapperPtr requestWrapper, std::function<void(const std::string&)> onSuccess,
                                       OnFail onFail, bool disposeAfterCallback) {
  auto call = std::make_shared<Call>();
  call->kind = Call::Kind::Raw;
  call->wrapper = std::move(requestWrapper);
  call->onRaw = std::move(onSuccess);
  call->onFail = std::move(onFail);
  call->disposeAfterCallback = disposeAfterCallback;
  Start(std::move(call));
}

void AbstractRequestSender::RequestJob(WrapperPtr requestWrapper, std::function<void()> onSuccess, OnFail onFail,
                                       bool disposeAfterCallback) {
  auto call = std::make_shared<Call>();
  call->kind = Call::Kind::NoContent;
  call->wrapper = std::move(requestWrapper);
  call->onNoContent = std::move(onSuccess);
  call->onFail = std::move(onFail);
  call->disposeAfterCallback = disposeAfterCallback;
  Start(std::move(call));
}

void AbstractRequestSender::RequestParsed(WrapperPtr requestWrapper, Parsed onParsed, OnFail onFail,
                                          bool disposeAfterCallback) {
  auto call = std::make_shared<Call>();
  call->kind = Call::Kind::Typed;
  call->wrapper = std::move(requestWrapper);
  call->onParsed = std::move(onParsed);
  call->onFail = std::move(onFail);
  call->disposeAfterCallback = disposeAfterCallback;
  Start(std::move(call));
}

void AbstractRequestSender::Start(std::shared_ptr<Call> call) {
  // The job's own completion callback does nothing, since results reach the caller through
  // OnRequestFinished. The routine shares ownership of the call but holds the sender as a plain
  // pointer, so the sender must live until the routine ends.
  _asyncJobExecutor->Execute(Async::MakeJob(InternalRequestRoutine(this, std::move(call)), [](bool) {}));
}

host::Routine AbstractRequestSender::InternalRequestRoutine(AbstractRequestSender* self, std::shared_ptr<Call> call) {
  self->LogSendRequest(*call->wrapper->Request());
  // Set before sending, as it governs how the answer is handled on arrival. A replayed call passes
  // here again, so its fresh request gets the flag too.
  if (call->kind == Call::Kind::Typed) call->wrapper->Request()->SetParseJson(true);
  co_await call->wrapper->SendWebRequest();
  self->OnRequestFinished(call);
}

// Ends a call: one of its callbacks runs, if set, and the request is disposed of last, because the
// callbacks and the logging still read from it.
void AbstractRequestSender::Finish(const std::shared_ptr<Call>& call) {
  IWebRequestRetryWrapper& w = *call->wrapper;
  if (w.requestStatus() != RequestErrorStatus::None) {
    HandleRequestError(w, call->onFail);
  } else {
    std::string body = w.Request()->Text();
    switch (call->kind) {
      case Call::Kind::Raw:
        if (call->onRaw) call->onRaw(body);
        break;
      case Call::Kind::NoContent:
        if (call->onNoContent) call->onNoContent();
        break;
      case Call::Kind::Typed: {
        std::string parseError;
        // onParsed is called without a null check, so a Typed call must have one. It returns false
        // when the answer does not fit and leaves the reason in parseError.
        if (call->onParsed(*w.Request(), parseError)) {
          LogSuccessRequest(*w.Request());
        } else {
          std::optional<std::string> server;
          if (w.Request()->HasResponseHandler()) server = body;
          // The exchange itself worked, so the status is None and the response code may well be
          // 200. A failure callback must therefore not take None for success; the detail text
          // tells what went wrong.
          if (call->onFail)
            call->onFail(RequestError(RequestErrorStatus::None, w.Request()->ResponseCode(),
                                      "data parsing error : " + parseError, server));
        }
        break;
      }
    }
  }
  if (call->disposeAfterCallback) w.Request()->Dispose();
}

void AbstractRequestSender::HandleRequestError(const IWebRequestRetryWrapper& requestWrapper, const OnFail& onFail) {
  // The caller receives this error with the server's text as it came; only the copy made for the
  // log is masked.
  RequestError error = NetworkUtils::GetErrorFromFailedRequest(requestWrapper);
  LogFailRequest(*requestWrapper.Request(), error);
  if (onFail) onFail(error);
}

namespace {
// Matches anywhere in the name and in any case: "accessToken" is lowered to "accesstoken" and
// found, and so is "tokenExpiry".
bool IsSecretName(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("password") != std::string::npos || lower.find("token") != std::string::npos;
}

// Walks objects and arrays to any depth and changes them in place. A member with a secret name is
// replaced whole, even when it holds an object or array: {"token":{"id":1},"n":2} becomes
// {"token":"***","n":2}.
void Mask(host::io::Json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (IsSecretName(it.key()))
        it.value() = "***";
      else
        Mask(it.value());
    }
  } else if (value.is_array()) {
    for (auto& item : value) Mask(item);
  }
}
}  // namespace

std::string AbstractRequestSender::MaskSecrets(const std::string& body) {
  // An empty body stays empty instead of being reported as 0 bytes that are not JSON.
  if (body.empty()) return body;
  try {
    // A body such as hello, without quotes, does not parse and is logged as "(5 bytes that are not
    // JSON)".
    host::io::Json json = host::io::ParseJson(body);
    Mask(json);
    return host::io::Dump(json);
  } catch (const std::exception&) {
    // Not JSON: its secrets cannot be found, so none of it is written.
    return "(" + std::to_string(body.size()) + " bytes that are not JSON)";
  }
}

void AbstractRequestSender::LogSendRequest(const WebRequest& request) const {
  // Below, as in the other two request log methods, nothing is written or masked unless the level
  // is Debug, so other levels do not pay for parsing the body.
  if (_logLevel != LogLevel::Debug) return;
  std::string line = _logHeader + " Send request : " + request.Url();
  if (!request.Body().empty()) line += "\ncontent : " + host::io::QuotedForLog(MaskSecrets(request.Body()));
  host::log::Info("{}", line);
}

void AbstractRequestSender::LogSuccessRequest(const WebRequest& request) const {
  if (_logLevel != LogLevel::Debug) return;
  std::string line = _logHeader + " request succeed :  " + request.Url();
  std::string text = request.Text();
  // Quoted and cut as an error's body is: an answer may be megabytes, and its bytes are the server's.
  if (!text.empty()) line += "\ncontent : " + host::io::QuotedForLog(MaskSecrets(text));
  host::log::Info("{}", line);
}

void AbstractRequestSender::LogFailRequest(const WebRequest& request, const RequestError& error) const {
  if (_logLevel != LogLevel::Debug) return;
  // Works on a copy because the caller's failure callback is given the same error afterwards.
  RequestError shown = error;
  if (shown.serverDetail) shown.serverDetail = MaskSecrets(*shown.serverDetail);
  host::log::Info("{} Fail request : {}  Error :\n{}", _logHeader, request.Url(), shown.ToString());
}

// Leaves the three refresh functions empty. Until the setters supply at least the token check and
// the refresh creator, failed requests go straight to Finish.
RefreshTokenRequestSender::RefreshTokenRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel,
                                                     const std::string& logHeader)
    : AbstractRequestSender(asyncJobExecutor, logLevel, logHeader) {}

RefreshTokenRequestSender::RefreshTokenRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel,
                                                     WebRequestRetryWrapper::RequestCreator refreshTokenCreator,
                                                     RequestCheck isTokenError, RawBodyResponse onTokenRequestSucceed,
                                                     const std::string& logHeader)
    : AbstractRequestSender(asyncJobExecutor, logLevel, logHeader),
      _onTokenRequestSucceed(std::move(onTokenRequestSucceed)),
      _refreshTokenRequestCreator(std::move(refreshTokenCreator)),
      _isTokenError(std::move(isTokenError)) {}

void RefreshTokenRequestSender::SetRefreshTokenCreatorFunction(WebRequestRetryWrapper::RequestCreator creator) {
  _refreshTokenRequestCreator = std::move(creator);
}
void RefreshTokenRequestSender::SetIsTokenErrorFunction(RequestCheck isTokenError) {
  _isTokenError = std::move(isTokenError);
}
void RefreshTokenRequestSender::SetOnTokenRequestSuccess(RawBodyResponse onTokenRequestSucceed) {
  _onTokenRequestSucceed = std::move(onTokenRequestSucceed);
}

void RefreshTokenRequestSender::OnRequestFinished(const std::shared_ptr<Call>& call) {
  const IWebRequestRetryWrapper& w = *call->wrapper;
  // The tests run in this order, so the token check sees only failed calls that were not yet
  // replayed. If it says yes, the caller hears nothing yet: the call is held by the refresh and
  // finished after its replay.
  if (w.requestStatus() != RequestErrorStatus::None && !call->replayed && _isTokenError && _isTokenError(w) &&
      _refreshTokenRequestCreator) {
    host::log::Info("{} token Error -> Ask for refresh token", _logHeader);
    InternalRefreshToken(call);
    return;
  }
  Finish(call);
}

// Sends the refresh as a call of its own through the same Start. Example: a call is refused with a
// token error, the refresh succeeds, and the call is sent again with replayed set; if it is
// refused once more, OnRequestFinished passes it to Finish and the caller gets that error.
void RefreshTokenRequestSender::InternalRefreshToken(const std::shared_ptr<Call>& call) {
  auto refresh = std::make_shared<WebRequestRetryWrapper>(_refreshTokenRequestCreator, nullptr,
                                                          WebRequestRetryWrapper::UnimportantRequestTimeout,
                                                          WebRequestRetryWrapper::StandardRequestTimeout, 0);
  // The handler only observes the refresh wrapper, to quote its response code in an error; if the
  // wrapper is gone, the code is 0.
  std::weak_ptr<WebRequestRetryWrapper> refreshed = refresh;
  auto refreshCall = std::make_shared<Call>();
  refreshCall->kind = Call::Kind::Raw;
  refreshCall->wrapper = refresh;
  // A refresh that fails is reported to the original caller as the failure of its own request.
  refreshCall->onFail = call->onFail;
  refreshCall->disposeAfterCallback = true;
  // Marked as a replay, so that a refresh refused with what looks like a token error fails the caller once
  // instead of asking for another refresh.
  refreshCall->replayed = true;
  refreshCall->onRaw = [this, call, refreshed](const std::string& raw) {
    auto fail = [&](const std::string& detail) {
      auto wrapper = refreshed.lock();
      long code = wrapper && wrapper->Request() ? wrapper->Request()->ResponseCode() : 0;
      // Without the answer's text: a refresh answer holds tokens.
      if (call->onFail) call->onFail(RequestError(RequestErrorStatus::None, code, detail, std::string()));
    };
    try {
      // Must run before Retry below, so that the new token is stored when the creator builds the
      // next request. Without a handler the call is replayed all the same.
      if (_onTokenRequestSucceed) _onTokenRequestSucceed(raw);
    } catch (const host::FormatError& e) {
      // No new token could be taken from the answer: replaying would only be refused again.
      return fail(std::string("data parsing error : ") + e.what());
    } catch (const std::exception& e) {
      // The caller still hears of its request, whatever stopped the refresh.
      return fail(std::string("the refreshed token could not be taken : ") + e.what());
    }
    call->wrapper->Retry();  // a fresh request from the wrapper's creator, with the new token
    // Set before Start, since this mark is what keeps a second token error from starting another
    // refresh.
    call->replayed = true;
    Start(call);
  };
  Start(std::move(refreshCall));
}

}  // namespace QUV::Kit::BaseKit::Network
