#pragma once
// What goes to the users service and what comes back. Bodies are written by Dump(); replies are read with
// from_json, ignoring members not listed and keeping zero values for absent or null ones.
#include "host/io/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QUV::Kit::AccountKit::SerializedClasses {

struct AnonymousUserCreationBody {
  std::string app_key, device_type, installation_id;
};

struct BaseLoginBody {
  std::string app_key, device_type, installation_id;
  std::optional<std::string> password;
};

struct AnonymousUserLoginBody : BaseLoginBody {
  std::string username;
};

struct QuvUserLoginBody : BaseLoginBody {
  std::string email;
};

// Written without its null members, so an absent password leaves no "password".
struct QuvUserCreationBody : QuvUserLoginBody {
  std::optional<std::string> lang;
  bool accept_terms = false;
};

host::io::Json ToJson(const AnonymousUserCreationBody& body);
host::io::Json ToJson(const AnonymousUserLoginBody& body);
host::io::Json ToJson(const QuvUserLoginBody& body);
host::io::Json ToJson(const QuvUserCreationBody& body);

struct QuvUserResponse {
  std::string user_instance_id, refresh_token, access_token;
  int32_t access_token_expiration_time = 0;
};

struct QuvAnonymousUserResponse : QuvUserResponse {
  std::string anonymous_username, anonymous_password;
};

struct RefreshTokenResponse {
  std::string access_token;
  int32_t access_token_expiration_time = 0;
};

struct EmailResponse {
  std::string email;
  bool need_to_confirm = false;
};

// A member of another type raises FormatError.
void from_json(const host::io::Json& json, QuvUserResponse& response);
void from_json(const host::io::Json& json, QuvAnonymousUserResponse& response);
void from_json(const host::io::Json& json, RefreshTokenResponse& response);
void from_json(const host::io::Json& json, EmailResponse& response);

}  // namespace QUV::Kit::AccountKit::SerializedClasses

namespace QUV::Kit::AccountKit {

// The account's e-mail as callers see it.
class UserEmailState {
 public:
  UserEmailState(std::string email, bool needToConfirm) : _email(std::move(email)), _needToConfirm(needToConfirm) {}
  const std::string& email() const { return _email; }
  bool needToConfirm() const { return _needToConfirm; }

 private:
  std::string _email;
  bool _needToConfirm;
};

}  // namespace QUV::Kit::AccountKit
