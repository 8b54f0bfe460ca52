#pragma once
// Builds the account service once, at start-up. With a stored user it is ready when this returns; otherwise it
// has started the anonymous registration. Main thread.
#include "kits/account-kit/service/QuvAccountManagerImpl.h"

#include <memory>
#include <string>

namespace QUV::Kit::AccountKit {

struct AccountKitModule {
  // `deviceType` is "ios" or "android"; `isProd` picks the production addresses of `urls`.
  static std::unique_ptr<QuvAccountManager> GetQuvAccountManager(BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                                                 BaseKit::Devices::DeviceManager* deviceManager,
                                                                 std::string deviceType, std::string installationId,
                                                                 std::string appKey, std::string iOSAppGroup,
                                                                 bool isProd, BaseKit::LogLevel logLevel,
                                                                 const UsersServiceUrls& urls);
};

}  // namespace QUV::Kit::AccountKit
