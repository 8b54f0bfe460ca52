#pragma once
// The remote configuration kit on a bench: resolve, list and delete keys by hand against a development
// service. Reached from no screen of the application. Main thread.
#include "kits/base-kit/demo/KeyStoreDemo.h"

#include <memory>
#include <string>

namespace QUV::Kit::BaseKit {
class InstallationIdProvider;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUV::Kit::RemoteConfigKit {
class RemoteConfigResolver;
class RemoteConfigStorageFile;
}  // namespace QUV::Kit::RemoteConfigKit

namespace QUV::Kit::RemoteConfigKit::Demo {

class RemoteConfigDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  RemoteConfigDemoSceneBehavior();
  ~RemoteConfigDemoSceneBehavior() override;

  // Settings of the bench, given by whoever opens it: the service's address and the demo application keys.
  std::string AbTestServiceUrl;
  std::string XAppKeyIos;
  std::string XAppKeyAndroid;

 protected:
  void OnCreate() override;
  std::string DescribeResolvedKeys() override;
  host::Routine ResolveKey(std::string key) override;
  std::string DescribeKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;

 private:
  std::unique_ptr<BaseKit::Devices::DeviceManager> _deviceManager;
  std::unique_ptr<RemoteConfigStorageFile> _storage;
  std::unique_ptr<BaseKit::InstallationIdProvider> _installationId;
  std::unique_ptr<RemoteConfigResolver> _remoteConfigResolver;
};

}  // namespace QUV::Kit::RemoteConfigKit::Demo
