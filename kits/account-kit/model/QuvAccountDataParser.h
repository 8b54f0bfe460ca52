/*
 * Declares the conversions as static functions that work only on their arguments. A record is read
 * through GetQuvUser, which chooses among the three builders below it, and is made again by the
 * GetUserRaw overload for the user's concrete type. Replies become users directly, without passing
 * through a record.
 */
#pragma once
// Conversions between users, the account file's records and the users service's replies.
#include "kits/account-kit/model/QuvUser.h"
#include "kits/account-kit/network/UsersServiceRecords.h"
#include "kits/account-kit/storage/QuvUserRaw.h"

#include <memory>
#include <optional>
#include <string>

namespace QUV::Kit::AccountKit {

struct QuvAccountDataParser {
  using QuvUserRaw = SerializedClasses::QuvUserRaw;

  static Token GetToken(const SerializedClasses::TokenRaw& tokenRaw);
  static SerializedClasses::TokenRaw GetTokenRaw(const Token& token);

  // By "auth_type"; FormatError for a value out of range or a provider record without its provider.
  static std::shared_ptr<QuvUser> GetQuvUser(const QuvUserRaw& raw);
  // These three builders do not look at the record's type number: called directly on a record of
  // another kind, GetEmailUser returns an email user whose missing texts are empty.
  static std::shared_ptr<ProviderUser> GetProviderUser(const QuvUserRaw& raw);
  static std::shared_ptr<EmailUser> GetEmailUser(const QuvUserRaw& raw);
  static std::shared_ptr<AnonymousUser> GetAnonymousUser(const QuvUserRaw& raw);

  // Takes the concrete type, so a caller holding a QuvUser must first find out which kind it is.
  static QuvUserRaw GetUserRaw(const EmailUser& emailUser, std::optional<std::string> anonymousUsername,
                               std::optional<std::string> anonymousPassword);
  static QuvUserRaw GetUserRaw(const AnonymousUser& anonymousUser);
  static QuvUserRaw GetUserRaw(const ProviderUser& providerUser, std::optional<std::string> anonymousUsername,
                               std::optional<std::string> anonymousPassword);

  static std::shared_ptr<EmailUser> GetEmailUser(const SerializedClasses::QuvUserResponse& serverResponse,
                                                 std::string email);
  static std::shared_ptr<AnonymousUser> GetAnonymousUser(
      const SerializedClasses::QuvAnonymousUserResponse& serverResponse);
  static std::shared_ptr<AnonymousUser> GetAnonymousUser(const SerializedClasses::QuvUserResponse& serverResponse,
                                                         std::string anonymousUsername, std::string anonymousPassword);
  // Returns a new user; the one passed in stays unchanged.
  static std::shared_ptr<ProviderUser> GetProviderUser(const QuvUser& user, ProviderEnum provider);
  static UserEmailState GetUserEmailState(const SerializedClasses::EmailResponse& emailResponse);
};

}  // namespace QUV::Kit::AccountKit
