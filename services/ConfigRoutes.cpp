// Remote configuration and A/B tests: one JSON question about one key of one installation.
#include "services/Content.h"
#include "services/Router.h"
#include "services/Server.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace rondix::services {
namespace {

constexpr size_t MaxQuestion = 16 * 1024;

struct Question {
  std::string installationId;
  std::string key;
};

// The clients send no content type here, so only the body itself is checked.
std::optional<Question> ReadQuestion(const Keys& keys, const httplib::Request& request, httplib::Response& response,
                                     const char* keyMember) {
  if (!RequireAppKey(request, response, "X-App-Key", keys.appKey, keys)) return std::nullopt;
  if (!RequireHeaders(request, response, {"X-App-Version", "X-Device-Type"})) return std::nullopt;
  auto body = nlohmann::json::parse(request.body, nullptr, false);
  auto text = [&body](const char* name) -> std::string {
    auto it = body.is_object() ? body.find(name) : body.end();
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  Question question{text("installation_id"), text(keyMember)};
  if (question.installationId.empty() || question.key.empty()) {
    Reject(response, 400, std::string("the body needs \"installation_id\" and \"") + keyMember + "\"");
    return std::nullopt;
  }
  return question;
}

void Answer(httplib::Response& response, const char* member, const std::optional<std::string>& value) {
  if (!value) return Reject(response, 404, "no such key");
  response.set_content(nlohmann::json{{member, *value}}.dump(), "application/json");
}

}  // namespace

std::vector<Route> ConfigRoutes(const Content& content, const Keys& keys) {
  const Content* c = &content;
  const Keys* k = &keys;
  return {
      {"POST", "/remote-config", MaxQuestion,
       [c, k](const auto& request, auto& response, const Params&) {
         if (auto q = ReadQuestion(*k, request, response, "remote_key"))
           Answer(response, "value", c->RemoteValue(q->key));
       }},
      {"POST", "/v1", MaxQuestion,
       [c, k](const auto& request, auto& response, const Params&) {
         if (auto q = ReadQuestion(*k, request, response, "abtest_key"))
           Answer(response, "key", c->Variation(q->key, q->installationId));
       }},
  };
}

}  // namespace rondix::services
