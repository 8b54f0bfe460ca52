#pragma once
// The server-driven screens' account interface over the account service: their sign-up, sign-in, e-mail state
// and provider requests become account operations, answered as a success flag and a text. Main thread only.
#include "app/dynamic-screens/GlobalOffer/IAccountManager.h"
#include "kits/account-kit/service/QuvAccountManager.h"

#include <memory>
#include <string>
#include <vector>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace DynamicScreen::AccountBridge {

namespace GlobalOffer = QUV::Kit::DynamicScreens::GlobalOffer;

class AccountDynamicScreenKitBridge final : public GlobalOffer::IAccountManager {
 public:
  // Neither may be null ("Object is null"); the account service must outlive the bridge. No operation needs
  // the device.
  AccountDynamicScreenKitBridge(QUV::Kit::AccountKit::QuvAccountManager* accountManager,
                                QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);

  host::Event<>& onUserInfosChanged() override { return _onUserInfosChanged; }
  // Follows the service's new users from now on, waits until it is ready and reports once. The routine must
  // not outlive the bridge.
  host::Routine Initialize() override;
  GlobalOffer::UserInfos GetUserInfos() override;
  void AttachEmailAndOrPasswordToAnonymousUser(const std::string& email, const std::optional<std::string>& password,
                                               std::optional<bool> isRGPD,
                                               GlobalOffer::AccountAnswer callback) override;
  void SignUpEmailUser(const std::string& email, const std::string& password, std::optional<bool> isRGPD,
                       GlobalOffer::AccountAnswer callback) override;
  void SignInEmailUser(const std::string& email, const std::string& password,
                       GlobalOffer::AccountAnswer callback) override;
  void GetMyCredentialAccountState(GlobalOffer::CredentialStateAnswer callback) override;
  std::optional<std::string> GetAccessToken() override;
  // Where the platform has no such sign-in, the answer is the account service's failure.
  void SignInAppleUser(std::optional<bool> isRGPD, GlobalOffer::AccountAnswer callback) override;

  // Raises ArgumentError for a kind the screens do not know.
  static GlobalOffer::AuthType GetAuthType(QUV::Kit::AccountKit::AuthType accountKitAuth);
  static void RequestFail(const QUV::Kit::BaseKit::Network::RequestError& error);

 private:
  static host::Routine WaitUntilReady(AccountDynamicScreenKitBridge* self);
  void WhenUserInfoChanged() { _onUserInfosChanged.Raise(); }

  host::Event<> _onUserInfosChanged;
  QUV::Kit::AccountKit::QuvAccountManager* _accountManager;
  std::vector<std::string> _featureList;  // never filled: the screens receive no features
  std::vector<host::Subscription> _userLogged;
};

struct AccountKitBridgeModule {
  static std::unique_ptr<GlobalOffer::IAccountManager> GetAccountManager(
      QUV::Kit::AccountKit::QuvAccountManager* quvAccountManager,
      QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager) {
    return std::make_unique<AccountDynamicScreenKitBridge>(quvAccountManager, deviceManager);
  }
};

}  // namespace DynamicScreen::AccountBridge
