#include "kits/account-kit/storage/QuvUserRaw.h"

#include "host/core/Errors.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::AccountKit::SerializedClasses {
namespace {

using host::io::Json;

Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::optional<std::string> Text(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw host::FormatError(std::string("\"") + key + "\" is not a text");
  return it->get<std::string>();
}

std::optional<int64_t> Integer(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer()) throw host::FormatError(std::string("\"") + key + "\" is not an integer");
  return it->get<int64_t>();
}

}  // namespace

Json ToJson(const QuvUserRaw& raw) {
  Json token = Json::object();
  token["refresh_token"] = OrNull(raw.Token.refresh_token);
  token["access_token"] = OrNull(raw.Token.access_token);
  token["unix_access_token_expiration_time"] = raw.Token.unix_access_token_expiration_time;
  Json out = Json::object();
  out["token"] = std::move(token);
  out["user_instance_id"] = OrNull(raw.UserInstanceId);
  out["email"] = OrNull(raw.Email);
  out["anonymous_username"] = OrNull(raw.AnonymousUsername);
  out["anonymous_password"] = OrNull(raw.AnonymousPassword);
  out["auth_type"] = raw.AuthType;
  out["provider"] = raw.Provider ? Json(*raw.Provider) : Json(nullptr);
  return out;
}

QuvUserRaw QuvUserRawFromJson(const Json& json) {
  if (!json.is_object()) throw host::FormatError("the user record is not an object");
  QuvUserRaw raw;
  if (auto it = json.find("token"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw host::FormatError("\"token\" is not an object");
    raw.Token.refresh_token = Text(*it, "refresh_token");
    raw.Token.access_token = Text(*it, "access_token");
    raw.Token.unix_access_token_expiration_time =
        static_cast<int32_t>(Integer(*it, "unix_access_token_expiration_time").value_or(0));
  }
  raw.UserInstanceId = Text(json, "user_instance_id");
  raw.Email = Text(json, "email");
  raw.AnonymousUsername = Text(json, "anonymous_username");
  raw.AnonymousPassword = Text(json, "anonymous_password");
  raw.AuthType = static_cast<int>(Integer(json, "auth_type").value_or(0));
  if (auto provider = Integer(json, "provider")) raw.Provider = static_cast<int>(*provider);
  return raw;
}

}  // namespace QUV::Kit::AccountKit::SerializedClasses
