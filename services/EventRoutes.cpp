// The analytics batch and the session ping: accepted, kept among the received requests, answered empty.
#include "services/Router.h"
#include "services/Server.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rondix::services {
namespace {

constexpr size_t MaxBatch = 1u << 20;

bool IsBatch(const std::string& text) {
  auto body = nlohmann::json::parse(text, nullptr, false);
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) return false;
  return std::ranges::all_of(body["events"], [](const nlohmann::json& event) {
    return event.is_object() && event.contains("event_type") && event["event_type"].is_string() &&
           event.contains("value") && event["value"].is_string();
  });
}

void Events(const Keys& keys, const httplib::Request& request, httplib::Response& response) {
  if (!RequireAppKey(request, response, "X-App-Key", keys.appKey, keys)) return;
  if (!RequireHeaders(request, response, {"X-APP-ID", "X-Device-Type", "X-App-Version", "User-Agent"})) return;
  if (!RequireJsonBody(request, response)) return;
  if (!IsBatch(request.body)) return Reject(response, 400, "the body must be {\"events\":[...]}");
  response.status = 200;
}

void Ping(const Keys& keys, const httplib::Request& request, httplib::Response& response) {
  if (!RequireKey(request, response, "X-Server-App-Key", keys.appId)) return;
  if (!RequireHeaders(request, response, {"X-Installation-Id", "X-Device-Type", "X-App-Version", "X-Sdk-Version"}))
    return;
  if (!request.body.empty()) return Reject(response, 400, "the ping has no body");
  response.status = 200;
}

}  // namespace

std::vector<Route> EventRoutes(const Keys& keys) {
  const Keys* k = &keys;
  return {
      {"POST", "/ev", MaxBatch,
       [k](const auto& request, auto& response, const Params&) { Events(*k, request, response); }},
      {"POST", "/ping", 4096, [k](const auto& request, auto& response, const Params&) { Ping(*k, request, response); }},
  };
}

}  // namespace rondix::services
