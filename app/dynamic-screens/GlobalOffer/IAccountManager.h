#pragma once
// The server-driven screens' view of the user account: who the user is, and the account requests a page can
// make. Every answer runs once, on the main loop. Main thread only.
#include "host/core/Event.h"
#include "host/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens::GlobalOffer {

enum class AuthType { None = 0, Anonymous = 1, Registered = 2 };

struct UserInfos {
  UserInfos(GlobalOffer::AuthType authType, std::vector<std::string> features)
      : AuthType(authType), Features(std::move(features)) {}
  GlobalOffer::AuthType AuthType;
  std::vector<std::string> Features;
};

// (success, error text); the text is empty on success.
using AccountAnswer = std::function<void(bool success, const std::string& errorText)>;
// (registered, e-mail, needs confirmation, error text).
using CredentialStateAnswer =
    std::function<void(bool isRegister, const std::string& email, bool needConfirmation, const std::string& errorText)>;

class IAccountManager {
 public:
  virtual ~IAccountManager() = default;

  // Raised when the user information may have changed.
  virtual host::Event<>& onUserInfosChanged() = 0;
  // Ends when the account service is ready; the loading sequence waits for it.
  virtual host::Routine Initialize() = 0;
  virtual UserInfos GetUserInfos() = 0;
  // `isRGPD`: the page's terms box, none when the page has none.
  virtual void AttachEmailAndOrPasswordToAnonymousUser(const std::string& email,
                                                       const std::optional<std::string>& password,
                                                       std::optional<bool> isRGPD, AccountAnswer callback) = 0;
  virtual void SignUpEmailUser(const std::string& email, const std::string& password, std::optional<bool> isRGPD,
                               AccountAnswer callback) = 0;
  virtual void SignInEmailUser(const std::string& email, const std::string& password, AccountAnswer callback) = 0;
  virtual void GetMyCredentialAccountState(CredentialStateAnswer callback) = 0;
  // None without a user.
  virtual std::optional<std::string> GetAccessToken() = 0;
  virtual void SignInAppleUser(std::optional<bool> isRGPD, AccountAnswer callback) = 0;
};

}  // namespace QUV::Kit::DynamicScreens::GlobalOffer
