#pragma once
// The account file's records, as they are written: null members stay, enumerations are their integers.
#include "host/io/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QUV::Kit::AccountKit::SerializedClasses {

struct TokenRaw {
  std::optional<std::string> refresh_token;
  std::optional<std::string> access_token;
  int32_t unix_access_token_expiration_time = 0;

  TokenRaw() = default;
  TokenRaw(std::string refreshToken, std::string accessToken, int32_t unixAccessTokenExpirationTime)
      : refresh_token(std::move(refreshToken)),
        access_token(std::move(accessToken)),
        unix_access_token_expiration_time(unixAccessTokenExpirationTime) {}
};

struct QuvUserRaw {
  TokenRaw Token;
  std::optional<std::string> UserInstanceId;
  std::optional<std::string> Email;
  std::optional<std::string> AnonymousUsername;
  std::optional<std::string> AnonymousPassword;
  int AuthType = 0;
  std::optional<int> Provider;

  QuvUserRaw() = default;
  QuvUserRaw(TokenRaw token, std::optional<std::string> userInstanceId, int authType, std::optional<std::string> email,
             std::optional<std::string> anonymousUsername, std::optional<std::string> anonymousPassword,
             std::optional<int> provider)
      : Token(std::move(token)),
        UserInstanceId(std::move(userInstanceId)),
        Email(std::move(email)),
        AnonymousUsername(std::move(anonymousUsername)),
        AnonymousPassword(std::move(anonymousPassword)),
        AuthType(authType),
        Provider(provider) {}
};

// The file's root; no record means no user.
struct QuvAccountStorageData {
  std::optional<QuvUserRaw> quvUserRaw;
};

// The members in the file's order. Reading raises FormatError for a member of the wrong type.
host::io::Json ToJson(const QuvUserRaw& raw);
QuvUserRaw QuvUserRawFromJson(const host::io::Json& json);

}  // namespace QUV::Kit::AccountKit::SerializedClasses
