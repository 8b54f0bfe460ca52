#pragma once
// How a request failed: the value every failure callback of the kits receives.
#include <cstdint>
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit::Network {

enum class RequestErrorStatus {
  None = 0,
  HttpError = 1,
  NetworkError = 2,
  TimeOut = 3,
  NoInternetConnection = 4,
  Canceled = 5
};

const char* ToString(RequestErrorStatus status);

struct RequestError {
  RequestErrorStatus errorStatus = RequestErrorStatus::None;
  int64_t httpError = 0;  // the answer's HTTP status, 0 when none came
  std::string detail;
  std::optional<std::string> serverDetail;  // the answer's body; absent without a response handler

  RequestError() = default;
  RequestError(RequestErrorStatus status, int64_t http, std::string detailText, std::optional<std::string> server)
      : errorStatus(status), httpError(http), detail(std::move(detailText)), serverDetail(std::move(server)) {}

  // Five lines, for the log.
  std::string ToString() const;
};

}  // namespace QUV::Kit::BaseKit::Network
