#pragma once
// The small JSON exchange that the remote-configuration and A/B services share: a POST of a compact JSON
// body with the app's version, key and platform headers, answered by an object holding one text member.
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/network/WebRequestRetryWrapper.h"

#include <optional>
#include <string>
#include <string_view>

namespace QUV::Kit::BaseKit::Network {

// Builds a fresh request for every try, its answer parsed on arrival. The device manager must outlive the creator.
WebRequestRetryWrapper::RequestCreator BackendPostCreator(std::string url, std::string body, std::string appKey,
                                                          const Devices::DeviceManager* deviceManager);

// The answer's `member` when the answer is a JSON object holding it as text; none for anything else.
std::optional<std::string> AnswerText(const WebRequest& answer, std::string_view member);

}  // namespace QUV::Kit::BaseKit::Network
