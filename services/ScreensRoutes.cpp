// The server-driven screens' configuration: the app describes itself, the answer is the whole archive.
#include "services/Content.h"
#include "services/Router.h"
#include "services/Server.h"

#include <nlohmann/json.hpp>

namespace rondix::services {
namespace {

constexpr size_t MaxManifest = 64 * 1024;

void DynamicConfiguration(const Content& content, const Keys& keys, const httplib::Request& request,
                          httplib::Response& response) {
  if (!RequireAppKey(request, response, "X-APP-TOKEN", keys.appToken, keys)) return;
  if (!RequireJsonBody(request, response)) return;
  auto manifest = nlohmann::json::parse(request.body, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("placement_key_to_requirements"))
    return Reject(response, 400, "the body must be the app manifest");
  // The screens are answered in the device's language when they are written in it.
  const auto& locale = manifest["locale"];
  const auto& archive = content.DynamicConfiguration(locale.is_string() ? locale.get<std::string>() : std::string());
  if (!archive) return Reject(response, 404, "no screen configuration");
  response.set_content(*archive, "application/zip");
}

}  // namespace

std::vector<Route> ScreensRoutes(const Content& content, const Keys& keys) {
  const Content* c = &content;
  const Keys* k = &keys;
  return {
      {"POST", "/dynamic-configuration", MaxManifest,
       [c, k](const auto& request, auto& response, const Params&) { DynamicConfiguration(*c, *k, request, response); }},
  };
}

}  // namespace rondix::services
