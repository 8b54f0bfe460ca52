/*
 * Prepares JSON posts to the backend and reads one text member out of the answer. The creator
 * keeps its own copies of address, body and key, so it can be called again for each try, but it
 * holds the device manager only as a pointer.
 */
#include "kits/base-kit/network/BackendRequest.h"

#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::BaseKit::Network {

WebRequestRetryWrapper::RequestCreator BackendPostCreator(std::string url, std::string body, std::string appKey,
                                                          const Devices::DeviceManager* deviceManager) {
  return [url = std::move(url), body = std::move(body), appKey = std::move(appKey), deviceManager] {
    auto request = std::make_unique<WebRequest>(host::io::HttpMethod::Post, url);
    request->SetBody(body);
    request->SetParseJson(true);
    request->SetRequestHeader("X-App-Version", host::AppIdentity::Current().version);
    request->SetRequestHeader("X-App-Key", appKey);
    // Evaluated at each try; a NotSupported target raises std::out_of_range here, before a request
    // is handed back.
    request->SetRequestHeader("X-Device-Type", Devices::DeviceTypeHeader(deviceManager->GetDeviceTarget()));
    return request;
  };
}

std::optional<std::string> AnswerText(const WebRequest& answer, std::string_view member) {
  try {
    auto json = answer.ParsedJson();
    const host::io::Json* value = host::io::FindMember(*json, member);
    // For the member "v", {"v":"x"} gives "x", while {"v":5} gives none because a number is not
    // converted to text.
    if (value && value->is_string()) return value->get<std::string>();
  } catch (const host::FormatError&) {
  }
  return std::nullopt;
}

}  // namespace QUV::Kit::BaseKit::Network
