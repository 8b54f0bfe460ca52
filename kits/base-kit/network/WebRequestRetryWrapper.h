#pragma once
// Every HTTP call of the kits goes through one wrapper: it sends the request from a routine, keeps a time-out
// per try and one over all tries (measured on the game clock, tested once a frame), may retry, and sorts the
// outcome into a RequestErrorStatus. None means success; the answer is then read from Request().
#include "host/core/Routine.h"
#include "kits/base-kit/network/RequestError.h"
#include "kits/base-kit/network/WebRequest.h"

#include <functional>
#include <memory>

namespace QUV::Kit::BaseKit::Network {

class IWebRequestRetryWrapper {
 public:
  virtual ~IWebRequestRetryWrapper() = default;
  virtual int currentNumberOfTry() const = 0;
  virtual bool TimedOut() const = 0;
  virtual RequestErrorStatus requestStatus() const = 0;
  virtual WebRequest* Request() const = 0;
  virtual bool IsConnectedToInternet() const = 0;
  virtual void Retry() = 0;
  virtual host::Routine SendWebRequest() = 0;
  virtual void Abort() = 0;
};

class WebRequestRetryWrapper final : public IWebRequestRetryWrapper {
 public:
  // Seconds.
  static constexpr int CrucialRequestTimeout = 60;
  static constexpr int StandardRequestTimeout = 30;
  static constexpr int UnimportantRequestTimeout = 15;
  static constexpr int MinimalWaitTimeBetweenRetries = 1;

  using RequestCreator = std::function<std::unique_ptr<WebRequest>()>;
  using RequestShouldRetry = std::function<bool(const WebRequestRetryWrapper&)>;

  // Calls the creator once now and once more for every retry, so each try sends a fresh request.
  WebRequestRetryWrapper(RequestCreator creator, RequestShouldRetry shouldRetry = {},
                         int timeOutByTry = UnimportantRequestTimeout, int totalRequestTimeout = StandardRequestTimeout,
                         int maxAutoRetry = 0);

  int currentNumberOfTry() const override { return _currentNumberOfTry; }
  bool TimedOut() const override { return _timedOut; }
  RequestErrorStatus requestStatus() const override { return _requestStatus; }
  WebRequest* Request() const override { return _request.get(); }
  bool IsConnectedToInternet() const override;

  // A fresh request from the creator; the count of tries, the status and the parsing on arrival stay.
  void Retry() override;
  // Runs to its end with requestStatus set. The wrapper must outlive the routine.
  host::Routine SendWebRequest() override;
  void Abort() override;

  static bool DefaultShouldRetryFunction(const WebRequestRetryWrapper& wrapper);

  int TotalRetriesTimeout;
  int TimeOutByTry;
  int MaxAutoRetry;
  RequestShouldRetry ShouldRetryFunction;

 private:
  static host::Routine Send(WebRequestRetryWrapper* self);
  static double Now();

  RequestCreator _requestCreator;
  double _firstRequestStartTime = 0;
  double _requestTryStartTime = 0;
  bool _explicitStop = false;
  int _currentNumberOfTry = 0;
  bool _timedOut = false;
  RequestErrorStatus _requestStatus = RequestErrorStatus::None;
  std::unique_ptr<WebRequest> _request;
};

struct NetworkUtils {
  static RequestError GetErrorFromFailedRequest(const IWebRequestRetryWrapper& requestWrapper);
  // A POST of a JSON body, without a response handler.
  static std::unique_ptr<WebRequest> CreateJsonPostRequest(std::string url, std::string jsonBody);
};

}  // namespace QUV::Kit::BaseKit::Network
