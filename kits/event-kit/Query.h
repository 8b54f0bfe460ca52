#pragma once
// The event backend's POST: the batch text as the body, the application's headers, 15 s a try and 30 s in
// all, never retried. Main thread.
#include "host/core/Routine.h"
#include "kits/base-kit/network/WebRequest.h"

#include <functional>
#include <string>

namespace QUV::Kit::EventKit {

struct QueryResult {
  QueryResult(bool isSuccess, const std::string& resultString)
      : ResponseString(isSuccess ? resultString : std::string()),
        ErrorString(isSuccess ? std::string() : resultString),
        IsSuccess(isSuccess) {}
  std::string ResponseString;
  std::string ErrorString;
  bool IsSuccess;
};

struct Query {
  using Callback = std::function<void(const QueryResult&)>;
  static host::Routine POST(std::string uri, std::string parameters, std::string xAppKey, Callback callback);
  static void AddCustomHeaders(BaseKit::Network::WebRequest& request, const std::string& xAppKey);
  static std::string GetDeviceType() { return "android"; }
};

}  // namespace QUV::Kit::EventKit
