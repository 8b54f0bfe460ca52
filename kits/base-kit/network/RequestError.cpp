#include "kits/base-kit/network/RequestError.h"

#include "host/io/Http.h"

#include <fmt/format.h>

namespace QUV::Kit::BaseKit::Network {

const char* ToString(RequestErrorStatus status) {
  switch (status) {
    case RequestErrorStatus::None:
      return "None";
    case RequestErrorStatus::HttpError:
      return "HttpError";
    case RequestErrorStatus::NetworkError:
      return "NetworkError";
    case RequestErrorStatus::TimeOut:
      return "TimeOut";
    case RequestErrorStatus::NoInternetConnection:
      return "NoInternetConnection";
    case RequestErrorStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

std::string RequestError::ToString() const {
  // Callers log this text: the server's body is quoted and cut, so it can neither flood the log nor forge a line.
  return fmt::format("Request error :\nstatus : {}\nhttpError : {}\ndetail : {}\nserver detail : {}",
                     Network::ToString(errorStatus), httpError, detail,
                     serverDetail ? host::io::QuotedForLog(*serverDetail) : "");
}

}  // namespace QUV::Kit::BaseKit::Network
