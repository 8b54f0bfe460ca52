#pragma once
// The account kit's user: who the users service says this installation is, with the tokens that prove it.
#include "kits/base-kit/EnumUtils.h"

#include <string>

namespace QUV::Kit::AccountKit {

enum class AuthType { Provider = 0, Email = 1, Anonymous = 2 };
enum class ProviderEnum { Apple = 0, Facebook = 1 };

// An access token is used until the server refuses it; its expiry is kept only as the server gave it.
struct Token {
  std::string RefreshToken;
  std::string AccessToken;
  int32_t UnixAccessTokenExpirationTime = 0;

  Token() = default;
  Token(std::string refreshToken, std::string accessToken, int32_t unixAccessTokenExpirationTime)
      : RefreshToken(std::move(refreshToken)),
        AccessToken(std::move(accessToken)),
        UnixAccessTokenExpirationTime(unixAccessTokenExpirationTime) {}

  void RefreshAccessToken(std::string accessToken, int32_t unixAccessTokenExpirationTime) {
    AccessToken = std::move(accessToken);
    UnixAccessTokenExpirationTime = unixAccessTokenExpirationTime;
  }
};

class QuvUser {
 public:
  QuvUser(std::string userInstanceId, QUV::Kit::AccountKit::Token token, QUV::Kit::AccountKit::AuthType authType)
      : UserInstanceId(std::move(userInstanceId)), Token(std::move(token)), AuthType(authType) {}
  virtual ~QuvUser() = default;

  std::string UserInstanceId;
  QUV::Kit::AccountKit::Token Token;
  QUV::Kit::AccountKit::AuthType AuthType;
};

class AnonymousUser final : public QuvUser {
 public:
  AnonymousUser(std::string userInstanceId, QUV::Kit::AccountKit::Token token, std::string anonymousUsername,
                std::string anonymousPassword)
      : QuvUser(std::move(userInstanceId), std::move(token), AuthType::Anonymous),
        anonymousUsername(std::move(anonymousUsername)),
        anonymousPassword(std::move(anonymousPassword)) {}

  // Issued by the server at the anonymous registration.
  std::string anonymousUsername;
  std::string anonymousPassword;
};

class EmailUser final : public QuvUser {
 public:
  EmailUser(std::string userInstanceId, QUV::Kit::AccountKit::Token token, std::string email)
      : QuvUser(std::move(userInstanceId), std::move(token), AuthType::Email), email(std::move(email)) {}

  std::string email;
};

class ProviderUser final : public QuvUser {
 public:
  ProviderUser(std::string userInstanceId, QUV::Kit::AccountKit::Token token, ProviderEnum provider)
      : QuvUser(std::move(userInstanceId), std::move(token), AuthType::Provider), Provider(provider) {}

  ProviderEnum Provider;
};

// Lives only between a provider sign-in and the link: the provider's token, not one of the users service.
struct ProviderCredentials {
  std::string AccessToken;
  QUV::Kit::AccountKit::ProviderEnum ProviderEnum;

  ProviderCredentials(std::string accessToken, QUV::Kit::AccountKit::ProviderEnum provider)
      : AccessToken(std::move(accessToken)), ProviderEnum(provider) {}
};

}  // namespace QUV::Kit::AccountKit

template <>
struct QUV::Kit::BaseKit::EnumCustomStringName<QUV::Kit::AccountKit::ProviderEnum> {
  static constexpr std::string_view FullName = "QUV.Kit.AccountKit.ProviderEnum";
  static constexpr std::pair<QUV::Kit::AccountKit::ProviderEnum, std::string_view> Names[] = {
      {QUV::Kit::AccountKit::ProviderEnum::Apple, "apple"}, {QUV::Kit::AccountKit::ProviderEnum::Facebook, "facebook"}};
};
