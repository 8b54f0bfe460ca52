#include "kits/account-kit/service/AccountKitModule.h"

#include "kits/base-kit/utils/Precondition.h"

namespace QUV::Kit::AccountKit {

std::unique_ptr<QuvAccountManager> AccountKitModule::GetQuvAccountManager(
    BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, BaseKit::Devices::DeviceManager* deviceManager,
    std::string deviceType, std::string installationId, std::string appKey, std::string iOSAppGroup, bool isProd,
    BaseKit::LogLevel logLevel, const UsersServiceUrls& urls) {
  BaseKit::Utils::Precondition::CheckNotNull(asyncJobExecutor);
  BaseKit::Utils::Precondition::CheckNotNull(deviceManager);
  auto storage = std::make_unique<QuvAccountStorageImpl>();
  auto sender =
      std::make_unique<BaseKit::Network::RefreshTokenRequestSender>(asyncJobExecutor, logLevel, "Request Sender");
  std::unique_ptr<IAppleAuthManager> apple;
  if (AppleAuthManager::IsCurrentPlatformSupported())
    apple = std::make_unique<AppleAuthManager>();
  else
    apple = std::make_unique<DummyAuthManager>();
  return std::make_unique<QuvAccountManagerImpl>(std::move(storage), deviceManager, std::move(sender), std::move(apple),
                                                 asyncJobExecutor, std::move(deviceType), std::move(installationId),
                                                 std::move(appKey), std::move(iOSAppGroup), isProd, urls);
}

}  // namespace QUV::Kit::AccountKit
