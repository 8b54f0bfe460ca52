/*
 * Passes the screens' account requests to the account service and turns its outcomes back into
 * their callbacks. An operation that succeeds answers true with an empty text; one that fails goes
 * through HumanMessage, which picks a fixed sentence for the error. Initialize subscribes to the
 * service's logged users and then waits for readiness, and both lead to the same event.
 * GetUserInfos and GetAccessToken ask the service for its user at each call, so the bridge keeps
 * no copy of it.
 */
#include "app/account-bridge/AccountDynamicScreenKitBridge.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "kits/account-kit/network/AccountKitUtils.h"
#include "kits/base-kit/utils/Precondition.h"

#include <fmt/format.h>

namespace DynamicScreen::AccountBridge {

namespace Account = QUV::Kit::AccountKit;
using QUV::Kit::BaseKit::Network::RequestError;
using QUV::Kit::BaseKit::Utils::Precondition;

namespace {

using QUV::Kit::BaseKit::Network::RequestErrorStatus;

// What a person reads in the screens' pop-up. The error itself is for the log: a server's text may hold what
// the person typed, or tokens, and means nothing to them.
struct Message {
  RequestErrorStatus status;
  long httpError;  // 0: any
  const char* text;
};
// Searched from the top, and the first matching row wins. A row with httpError 0 placed above
// others of its status would hide them.
constexpr Message Messages[] = {
    {RequestErrorStatus::NoInternetConnection, 0, "No connection. Check the network and try again."},
    {RequestErrorStatus::NetworkError, 0, "No connection. Check the network and try again."},
    {RequestErrorStatus::TimeOut, 0, "The server did not answer. Please try again later."},
    {RequestErrorStatus::HttpError, 400, "Please check the e-mail address and the password."},
    {RequestErrorStatus::HttpError, 401, "The e-mail address or the password is not right."},
    {RequestErrorStatus::HttpError, 409, "This e-mail address is already registered."},
};
constexpr const char* NotSignedIn = "Your account is not ready yet. Please try again later.";
constexpr const char* TryLater = "Something went wrong. Please try again later.";

std::string HumanMessage(const RequestError& error) {
  // The account kit's not-connected error is recognised by its detail under this status. The test
  // comes before the table, whose first row takes every NoInternetConnection error and would
  // answer with the network text.
  if (error.errorStatus == RequestErrorStatus::NoInternetConnection &&
      error.detail == QUV::Kit::AccountKit::AccountKitUtils::GetNotConnectedRequestError().detail)
    return NotSignedIn;
  // An HttpError with 401 passes the row for 400 and stops at the next one; with 500 it matches no
  // row and gets TryLater.
  for (const auto& message : Messages)
    if (message.status == error.errorStatus && (message.httpError == 0 || message.httpError == error.httpError))
      return message.text;
  return TryLater;
}

// The screens' answer to an operation without a result of its own.
std::function<void()> Succeeded(const GlobalOffer::AccountAnswer& callback) {
  // The callback is captured by value, as the service may answer after the caller's reference is
  // gone.
  return [callback] { callback(true, ""); };
}
Account::OnFail Failed(const GlobalOffer::AccountAnswer& callback) {
  return [callback](const RequestError& error) { callback(false, HumanMessage(error)); };
}

}  // namespace

AccountDynamicScreenKitBridge::AccountDynamicScreenKitBridge(Account::QuvAccountManager* accountManager,
                                                             QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _accountManager(accountManager) {
  Precondition::CheckNotNull(accountManager);
  Precondition::CheckNotNull(deviceManager);
}

host::Routine AccountDynamicScreenKitBridge::Initialize() {
  // Each call follows the service once more, as every caller of Initialize expects its own reports.
  _userLogged.push_back(_accountManager->OnUserLogged().Subscribe([this] { WhenUserInfoChanged(); }));
  // The subscription is already in place, so a user logged during the wait is reported as well,
  // ahead of the report that follows readiness.
  return WaitUntilReady(this);
}

// Static, with the bridge as a plain pointer: the coroutine holds that pointer across the wait and
// does not keep the bridge alive.
host::Routine AccountDynamicScreenKitBridge::WaitUntilReady(AccountDynamicScreenKitBridge* self) {
  co_await host::Until([self] { return self->_accountManager->IsReady(); });
  self->WhenUserInfoChanged();
}

GlobalOffer::UserInfos AccountDynamicScreenKitBridge::GetUserInfos() {
  auto user = _accountManager->User();
  // Without a user the answer is None, and GetAuthType, which has no case for that, is not called.
  return {user ? GetAuthType(user->AuthType) : GlobalOffer::AuthType::None, _featureList};
}

GlobalOffer::AuthType AccountDynamicScreenKitBridge::GetAuthType(Account::AuthType accountKitAuth) {
  switch (accountKitAuth) {
    case Account::AuthType::Provider:
    case Account::AuthType::Email:
      return GlobalOffer::AuthType::Registered;
    case Account::AuthType::Anonymous:
      return GlobalOffer::AuthType::Anonymous;
  }
  // Reached by a value that no case names. The switch has no default, which lets a compiler warn
  // about an enumerator left without a case.
  throw host::ArgumentError(fmt::format("accountKitAuth: unknow value {}", static_cast<int>(accountKitAuth)));
}

void AccountDynamicScreenKitBridge::AttachEmailAndOrPasswordToAnonymousUser(const std::string& email,
                                                                            const std::optional<std::string>& password,
                                                                            std::optional<bool> isRGPD,
                                                                            GlobalOffer::AccountAnswer callback) {
  // A missing and an empty password both take the e-mail-only path. The presence test comes first,
  // since an empty optional must not be dereferenced. An isRGPD left unset goes on as false.
  if (!password || password->empty())
    _accountManager->AddEmailToAnonymousUser(email, isRGPD.value_or(false), Succeeded(callback), Failed(callback));
  else
    _accountManager->AddEmailAndPasswordToAnonymousUser(email, password, Succeeded(callback), Failed(callback));
}

void AccountDynamicScreenKitBridge::SignUpEmailUser(const std::string& email, const std::string& password,
                                                    std::optional<bool> isRGPD, GlobalOffer::AccountAnswer callback) {
  // The user handed over on success is dropped: the screens get only the flag and the empty text.
  _accountManager->RegisterUserWithEmail(
      email, password, isRGPD.value_or(false),
      [callback](const std::shared_ptr<const Account::EmailUser>&) { callback(true, ""); }, Failed(callback));
}

void AccountDynamicScreenKitBridge::SignInEmailUser(const std::string& email, const std::string& password,
                                                    GlobalOffer::AccountAnswer callback) {
  _accountManager->ConnectUser(
      email, password, [callback](const std::shared_ptr<const Account::EmailUser>&) { callback(true, ""); },
      Failed(callback));
}

void AccountDynamicScreenKitBridge::GetMyCredentialAccountState(GlobalOffer::CredentialStateAnswer callback) {
  // A failure fills the e-mail and confirmation places with an empty text and false, so they mean
  // something only when the first value is true.
  _accountManager->GetMyEmail(
      [callback](const Account::UserEmailState& state) { callback(true, state.email(), state.needToConfirm(), ""); },
      [callback](const RequestError& error) { callback(false, "", false, HumanMessage(error)); });
}

std::optional<std::string> AccountDynamicScreenKitBridge::GetAccessToken() {
  auto user = _accountManager->User();
  if (!user) {
    host::log::Warn("No User from account-kit found");
    return std::nullopt;
  }
  return user->Token.AccessToken;
}

void AccountDynamicScreenKitBridge::SignInAppleUser(std::optional<bool> isRGPD, GlobalOffer::AccountAnswer callback) {
  _accountManager->SigninWithProviderAndLinkToAnonymous(Account::ProviderEnum::Apple, isRGPD.value_or(false),
                                                        Succeeded(callback), Failed(callback));
}

void AccountDynamicScreenKitBridge::RequestFail(const RequestError& error) { host::log::Error("{}", error.ToString()); }

}  // namespace DynamicScreen::AccountBridge
