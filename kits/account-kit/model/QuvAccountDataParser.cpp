/*
 * Builds users from stored records and service replies, and records from users. GetQuvUser picks
 * the builder by the record's type number, and the builders share GetToken for the tokens; the
 * GetUserRaw overloads go the other way through GetTokenRaw. Texts missing from a record become
 * empty, while an unknown type or provider throws. Nothing is kept between calls.
 */
#include "kits/account-kit/model/QuvAccountDataParser.h"

#include "host/core/Errors.h"

#include <fmt/format.h>

namespace QUV::Kit::AccountKit {

using namespace SerializedClasses;

// A missing token becomes an empty text, so a Token cannot tell the two apart, and GetTokenRaw
// later passes on the empty text.
Token QuvAccountDataParser::GetToken(const TokenRaw& tokenRaw) {
  return Token(tokenRaw.refresh_token.value_or(""), tokenRaw.access_token.value_or(""),
               tokenRaw.unix_access_token_expiration_time);
}

TokenRaw QuvAccountDataParser::GetTokenRaw(const Token& token) {
  return TokenRaw(token.RefreshToken, token.AccessToken, token.UnixAccessTokenExpirationTime);
}

std::shared_ptr<QuvUser> QuvAccountDataParser::GetQuvUser(const QuvUserRaw& raw) {
  // The record holds a plain number that may match no enumerator: 0, 1 and 2 select provider,
  // email and anonymous, while 3 falls to the default and throws.
  switch (raw.AuthType) {
    case static_cast<int>(AuthType::Provider):
      return GetProviderUser(raw);
    case static_cast<int>(AuthType::Email):
      return GetEmailUser(raw);
    case static_cast<int>(AuthType::Anonymous):
      return GetAnonymousUser(raw);
    default:
      break;
  }
  throw host::FormatError(fmt::format("AuthType {} is out of range", raw.AuthType));
}

std::shared_ptr<ProviderUser> QuvAccountDataParser::GetProviderUser(const QuvUserRaw& raw) {
  // Checked before the cast, which would accept any number: 0 is Apple, 1 is Facebook, and 2 would
  // give a value without a name. A new provider must be admitted here as well as in the enum.
  if (!raw.Provider || (*raw.Provider != 0 && *raw.Provider != 1))
    throw host::FormatError("a provider user needs its provider");
  return std::make_shared<ProviderUser>(raw.UserInstanceId.value_or(""), GetToken(raw.Token),
                                        static_cast<ProviderEnum>(*raw.Provider));
}

std::shared_ptr<EmailUser> QuvAccountDataParser::GetEmailUser(const QuvUserRaw& raw) {
  return std::make_shared<EmailUser>(raw.UserInstanceId.value_or(""), GetToken(raw.Token), raw.Email.value_or(""));
}

std::shared_ptr<AnonymousUser> QuvAccountDataParser::GetAnonymousUser(const QuvUserRaw& raw) {
  return std::make_shared<AnonymousUser>(raw.UserInstanceId.value_or(""), GetToken(raw.Token),
                                         raw.AnonymousUsername.value_or(""), raw.AnonymousPassword.value_or(""));
}

// EmailUser has no place for the anonymous name and password, so the caller passes them in to keep
// them in the record; nullopt leaves them out. The last argument, the provider, stays empty for
// this kind.
QuvUserRaw QuvAccountDataParser::GetUserRaw(const EmailUser& emailUser, std::optional<std::string> anonymousUsername,
                                            std::optional<std::string> anonymousPassword) {
  return QuvUserRaw(GetTokenRaw(emailUser.Token), emailUser.UserInstanceId, static_cast<int>(emailUser.AuthType),
                    emailUser.email, std::move(anonymousUsername), std::move(anonymousPassword), std::nullopt);
}

QuvUserRaw QuvAccountDataParser::GetUserRaw(const AnonymousUser& anonymousUser) {
  return QuvUserRaw(GetTokenRaw(anonymousUser.Token), anonymousUser.UserInstanceId,
                    static_cast<int>(anonymousUser.AuthType), std::nullopt, anonymousUser.anonymousUsername,
                    anonymousUser.anonymousPassword, std::nullopt);
}

QuvUserRaw QuvAccountDataParser::GetUserRaw(const ProviderUser& providerUser,
                                            std::optional<std::string> anonymousUsername,
                                            std::optional<std::string> anonymousPassword) {
  // The provider is written as its number, Facebook as 1, which is what GetProviderUser checks
  // when the record is read back.
  return QuvUserRaw(GetTokenRaw(providerUser.Token), providerUser.UserInstanceId,
                    static_cast<int>(providerUser.AuthType), std::nullopt, std::move(anonymousUsername),
                    std::move(anonymousPassword), static_cast<int>(providerUser.Provider));
}

// The address comes from the caller; the reply is used only for the id and the tokens.
std::shared_ptr<EmailUser> QuvAccountDataParser::GetEmailUser(const QuvUserResponse& serverResponse,
                                                              std::string email) {
  return std::make_shared<EmailUser>(
      serverResponse.user_instance_id,
      Token(serverResponse.refresh_token, serverResponse.access_token, serverResponse.access_token_expiration_time),
      std::move(email));
}

std::shared_ptr<AnonymousUser> QuvAccountDataParser::GetAnonymousUser(const QuvAnonymousUserResponse& serverResponse) {
  return GetAnonymousUser(serverResponse, serverResponse.anonymous_username, serverResponse.anonymous_password);
}

// For replies that do not bring the anonymous name and password themselves: the caller supplies
// them. The overload above takes them from its reply and ends here too.
std::shared_ptr<AnonymousUser> QuvAccountDataParser::GetAnonymousUser(const QuvUserResponse& serverResponse,
                                                                      std::string anonymousUsername,
                                                                      std::string anonymousPassword) {
  return std::make_shared<AnonymousUser>(
      serverResponse.user_instance_id,
      Token(serverResponse.refresh_token, serverResponse.access_token, serverResponse.access_token_expiration_time),
      std::move(anonymousUsername), std::move(anonymousPassword));
}

// Keeps the id and the tokens and changes only the kind of user. An email or anonymous name held
// by the old user is not carried over, so a caller that still needs the anonymous pair must hand
// it to GetUserRaw.
std::shared_ptr<ProviderUser> QuvAccountDataParser::GetProviderUser(const QuvUser& user, ProviderEnum provider) {
  return std::make_shared<ProviderUser>(user.UserInstanceId, user.Token, provider);
}

UserEmailState QuvAccountDataParser::GetUserEmailState(const EmailResponse& emailResponse) {
  return UserEmailState(emailResponse.email, emailResponse.need_to_confirm);
}

}  // namespace QUV::Kit::AccountKit
