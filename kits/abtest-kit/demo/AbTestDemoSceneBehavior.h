#pragma once
// The A/B test kit on a bench: resolve, list and delete test keys by hand against a development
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

namespace QUV::Kit::AbtestKit {
class AbTestResolver;
class AbTestStorageFile;
}  // namespace QUV::Kit::AbtestKit

namespace QUV::Kit::AbtestKit::Demo {

class AbTestDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  AbTestDemoSceneBehavior();
  ~AbTestDemoSceneBehavior() override;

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
  std::unique_ptr<AbTestStorageFile> _storage;
  std::unique_ptr<BaseKit::InstallationIdProvider> _installationId;
  std::unique_ptr<AbTestResolver> _abTestResolver;
};

}  // namespace QUV::Kit::AbtestKit::Demo
