/*
 * Posts a batch as a routine: a factory builds the request with its headers, the retry wrapper
 * runs it, and the callback, if there is one, gets the outcome as a QueryResult.
 */
#include "kits/event-kit/Query.h"

#include "host/core/AppIdentity.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

namespace QUV::Kit::EventKit {

using namespace BaseKit::Network;

void Query::AddCustomHeaders(WebRequest& request, const std::string& xAppKey) {
  const auto& app = host::AppIdentity::Current();
  request.SetRequestHeader("Content-Type", "application/json");
  request.SetRequestHeader("X-APP-ID", app.packageId);
  request.SetRequestHeader("X-Device-Type", GetDeviceType());
  request.SetRequestHeader("X-App-Version", app.version);
  request.SetRequestHeader("X-App-Key", xAppKey);
  request.SetRequestHeader("User-Agent", app.packageId + "-" + GetDeviceType() + "-" + app.version);
}

// The texts are taken by value because the routine outlives the call that created it.
host::Routine Query::POST(std::string uri, std::string parameters, std::string xAppKey, Callback callback) {
  WebRequestRetryWrapper wrapper(
      [uri, parameters, xAppKey] {
        // The captured copies stay unmoved, so the factory can build a complete request whenever
        // the wrapper calls it.
        auto request = std::make_unique<WebRequest>(host::io::HttpMethod::Post, uri);
        request->SetBody(parameters);
        AddCustomHeaders(*request, xAppKey);
        return request;
      },
      nullptr, WebRequestRetryWrapper::UnimportantRequestTimeout, WebRequestRetryWrapper::StandardRequestTimeout, 0);
  co_await wrapper.SendWebRequest();
  if (!callback) co_return;
  // Owned by the wrapper, which lives until the routine ends. When the request has no error text,
  // the status name is reported instead.
  const WebRequest& request = *wrapper.Request();
  if (wrapper.requestStatus() != RequestErrorStatus::None)
    callback(QueryResult(false, request.Error().empty() ? ToString(wrapper.requestStatus()) : request.Error()));
  else
    callback(QueryResult(true, request.Text()));
}

}  // namespace QUV::Kit::EventKit
