#include "kits/account-kit/network/UsersServiceRecords.h"

#include "host/core/Errors.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::AccountKit::SerializedClasses {
namespace {

using host::io::Json;

const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) throw host::FormatError("the reply is not an object");
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

void Read(const Json& object, const char* key, std::string& out) {
  if (const Json* value = Member(object, key)) {
    if (!value->is_string()) throw host::FormatError(std::string("\"") + key + "\" is not a text");
    out = value->get<std::string>();
  }
}

void Read(const Json& object, const char* key, int32_t& out) {
  if (const Json* value = Member(object, key)) {
    if (!value->is_number_integer()) throw host::FormatError(std::string("\"") + key + "\" is not an integer");
    int64_t number = value->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw host::FormatError(std::string("\"") + key + "\" is too large");
    out = static_cast<int32_t>(number);
  }
}

void Read(const Json& object, const char* key, bool& out) {
  if (const Json* value = Member(object, key)) {
    if (!value->is_boolean()) throw host::FormatError(std::string("\"") + key + "\" is not a boolean");
    out = value->get<bool>();
  }
}

Json Base(const BaseLoginBody& body) {
  Json out = Json::object();
  out["app_key"] = body.app_key;
  out["device_type"] = body.device_type;
  out["installation_id"] = body.installation_id;
  out["password"] = body.password ? Json(*body.password) : Json(nullptr);
  return out;
}

}  // namespace

Json ToJson(const AnonymousUserCreationBody& body) {
  return Json{{"app_key", body.app_key}, {"device_type", body.device_type}, {"installation_id", body.installation_id}};
}

Json ToJson(const AnonymousUserLoginBody& body) {
  Json out = Base(body);
  out["username"] = body.username;
  return out;
}

Json ToJson(const QuvUserLoginBody& body) {
  Json out = Base(body);
  out["email"] = body.email;
  return out;
}

Json ToJson(const QuvUserCreationBody& body) {
  Json out = ToJson(static_cast<const QuvUserLoginBody&>(body));
  if (body.lang) out["lang"] = *body.lang;
  out["accept_terms"] = body.accept_terms;
  if (!body.password) out.erase("password");
  return out;
}

void from_json(const Json& json, QuvUserResponse& response) {
  Read(json, "user_instance_id", response.user_instance_id);
  Read(json, "refresh_token", response.refresh_token);
  Read(json, "access_token", response.access_token);
  Read(json, "access_token_expiration_time", response.access_token_expiration_time);
}

void from_json(const Json& json, QuvAnonymousUserResponse& response) {
  from_json(json, static_cast<QuvUserResponse&>(response));
  Read(json, "anonymous_username", response.anonymous_username);
  Read(json, "anonymous_password", response.anonymous_password);
}

void from_json(const Json& json, RefreshTokenResponse& response) {
  Read(json, "access_token", response.access_token);
  Read(json, "access_token_expiration_time", response.access_token_expiration_time);
}

void from_json(const Json& json, EmailResponse& response) {
  Read(json, "email", response.email);
  Read(json, "need_to_confirm", response.need_to_confirm);
}

}  // namespace QUV::Kit::AccountKit::SerializedClasses
