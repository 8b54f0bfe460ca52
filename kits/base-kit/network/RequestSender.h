#pragma once
// Request senders run one wrapper as a job on their executor, log the exchange at the Debug level, and end
// in exactly one of the caller's callbacks: success with the raw text, a record parsed from the JSON answer,
// or nothing; or failure with a RequestError. Main thread only.
#include "host/io/Json.h"
#include "kits/base-kit/EnumUtils.h"
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit::Network {

using WrapperPtr = std::shared_ptr<IWebRequestRetryWrapper>;
using OnFail = std::function<void(const RequestError&)>;

class RequestSender {
 public:
  virtual ~RequestSender() = default;
  virtual void RequestJob(WrapperPtr requestWrapper, std::function<void(const std::string&)> onSuccess, OnFail onFail,
                          bool disposeAfterCallback) = 0;
  virtual void RequestJob(WrapperPtr requestWrapper, std::function<void()> onSuccess, OnFail onFail,
                          bool disposeAfterCallback) = 0;
  // The answer parsed as JSON into T (through nlohmann's from_json); an empty answer gives no record.
  template <class T>
  void RequestJob(WrapperPtr requestWrapper, std::function<void(std::optional<T>)> onSuccess, OnFail onFail,
                  bool disposeAfterCallback) {
    RequestParsed(
        std::move(requestWrapper),
        [onSuccess = std::move(onSuccess)](const WebRequest& answer, std::string& parseError) {
          std::optional<T> data;
          if (!TryGetData(answer, data, parseError)) return false;
          onSuccess(std::move(data));
          return true;
        },
        std::move(onFail), disposeAfterCallback);
  }

 protected:
  // False, with the parser's message, when the body does not parse into T; an empty body gives no record. The
  // JSON was parsed as the answer arrived, off the main thread.
  template <class T>
  static bool TryGetData(const WebRequest& answer, std::optional<T>& data, std::string& parseError) {
    data.reset();
    if (answer.Text().empty()) return true;
    try {
      data = answer.ParsedJson()->get<T>();
    } catch (const std::exception& e) {
      parseError = e.what();
      return false;
    }
    return true;
  }
  // Calls the success handler when the body parses; otherwise fills parseError and answers false.
  using Parsed = std::function<bool(const WebRequest& answer, std::string& parseError)>;
  virtual void RequestParsed(WrapperPtr requestWrapper, Parsed onParsed, OnFail onFail, bool disposeAfterCallback) = 0;
};

class AbstractRequestSender : public RequestSender {
 public:
  AbstractRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel, const std::string& logHeader);
  using RequestSender::RequestJob;

  void RequestJob(WrapperPtr requestWrapper, std::function<void(const std::string&)> onSuccess, OnFail onFail,
                  bool disposeAfterCallback) override;
  void RequestJob(WrapperPtr requestWrapper, std::function<void()> onSuccess, OnFail onFail,
                  bool disposeAfterCallback) override;

  // One call's wrapper and callbacks travel together, with the mark of a replay after a token refresh.
  struct Call {
    enum class Kind { Raw, Typed, NoContent } kind = Kind::Raw;
    WrapperPtr wrapper;
    std::function<void(const std::string&)> onRaw;
    Parsed onParsed;
    std::function<void()> onNoContent;
    OnFail onFail;
    bool disposeAfterCallback = false;
    bool replayed = false;
  };

  // Lines of the log: JSON fields whose name holds "password" or "token" show three asterisks.
  static std::string MaskSecrets(const std::string& body);

 protected:
  void RequestParsed(WrapperPtr requestWrapper, Parsed onParsed, OnFail onFail, bool disposeAfterCallback) override;
  void Start(std::shared_ptr<Call> call);
  virtual void OnRequestFinished(const std::shared_ptr<Call>& call) = 0;
  // Reports the outcome unchanged: the failure, or the success in the call's form.
  void Finish(const std::shared_ptr<Call>& call);
  void HandleRequestError(const IWebRequestRetryWrapper& requestWrapper, const OnFail& onFail);

  void LogSendRequest(const WebRequest& request) const;
  void LogFailRequest(const WebRequest& request, const RequestError& error) const;
  void LogSuccessRequest(const WebRequest& request) const;

  Async::AsyncJobExecutor* _asyncJobExecutor;
  LogLevel _logLevel;
  std::string _logHeader;

 private:
  static host::Routine InternalRequestRoutine(AbstractRequestSender* self, std::shared_ptr<Call> call);
};

class BasicRequestSender final : public AbstractRequestSender {
 public:
  using AbstractRequestSender::AbstractRequestSender;

 protected:
  void OnRequestFinished(const std::shared_ptr<Call>& call) override { Finish(call); }
};

using RequestCheck = std::function<bool(const IWebRequestRetryWrapper&)>;
using RawBodyResponse = std::function<void(const std::string& rawBodyJson)>;

class IRefreshTokenRequestSender {
 public:
  virtual ~IRefreshTokenRequestSender() = default;
  virtual void SetRefreshTokenCreatorFunction(WebRequestRetryWrapper::RequestCreator refreshTokenCreator) = 0;
  virtual void SetIsTokenErrorFunction(RequestCheck isTokenError) = 0;
  virtual void SetOnTokenRequestSuccess(RawBodyResponse onTokenRequestSucceed) = 0;
};

// On a token error, refreshes the access token with a request of its own and replays the caller's request
// once, with a fresh engine request that carries the new token; the refresh itself is never refreshed. A token
// hook that raises on the refresh's answer fails the caller's request instead of replaying it ("data parsing
// error : " for a FormatError), without the answer's text.
class RefreshTokenRequestSender final : public AbstractRequestSender, public IRefreshTokenRequestSender {
 public:
  RefreshTokenRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel, const std::string& logHeader);
  RefreshTokenRequestSender(Async::AsyncJobExecutor* asyncJobExecutor, LogLevel logLevel,
                            WebRequestRetryWrapper::RequestCreator refreshTokenCreator, RequestCheck isTokenError,
                            RawBodyResponse onTokenRequestSucceed, const std::string& logHeader);

  void SetRefreshTokenCreatorFunction(WebRequestRetryWrapper::RequestCreator refreshTokenCreator) override;
  void SetIsTokenErrorFunction(RequestCheck isTokenError) override;
  void SetOnTokenRequestSuccess(RawBodyResponse onTokenRequestSucceed) override;

 protected:
  void OnRequestFinished(const std::shared_ptr<Call>& call) override;

 private:
  void InternalRefreshToken(const std::shared_ptr<Call>& call);

  RawBodyResponse _onTokenRequestSucceed;
  WebRequestRetryWrapper::RequestCreator _refreshTokenRequestCreator;
  RequestCheck _isTokenError;
};

}  // namespace QUV::Kit::BaseKit::Network
