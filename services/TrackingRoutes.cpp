// The tracking endpoints of the server-driven screens and of the ads: accepted and kept, never answered with data.
#include "services/Router.h"
#include "services/Server.h"

#include <nlohmann/json.hpp>

namespace rondix::services {
namespace {

constexpr size_t MaxTracking = 256 * 1024;

// The screens' timing events: a JSON array of one object, under the application token.
void Timing(const Keys& keys, const httplib::Request& request, httplib::Response& response) {
  if (!RequireAppKey(request, response, "X-APP-TOKEN", keys.appToken, keys)) return;
  if (!RequireJsonBody(request, response)) return;
  auto body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_array() || body.empty() || !body[0].is_object())
    return Reject(response, 400, "the body must be a JSON array of objects");
  response.status = 200;
}

// An ad event: one JSON object; the path names the application, the device type and the event.
void AdEvent(const httplib::Request& request, httplib::Response& response, const Params& params) {
  for (const std::string& segment : params) {
    if (segment.empty()) return Reject(response, 400, "empty path segment");
  }
  if (!RequireJsonBody(request, response)) return;
  if (!nlohmann::json::parse(request.body, nullptr, false).is_object())
    return Reject(response, 400, "the body must be a JSON object");
  response.status = 200;
}

}  // namespace

std::vector<Route> TrackingRoutes(const Keys& keys) {
  const Keys* k = &keys;
  auto timing = [k](const auto& request, auto& response, const Params&) { Timing(*k, request, response); };
  return {
      {"POST", "/performance-tracking", MaxTracking, timing},
      {"POST", "/event", MaxTracking, timing},
      {"POST", "/mediation/max/app/{}/device-type/{}/event/{}", MaxTracking, AdEvent},
  };
}

}  // namespace rondix::services
