#pragma once
// The remote configuration kit on a bench: resolve, list and delete keys by hand against a development
// service. Reached from no screen of the application. Main thread.
#include "kits/base-kit/demo/KeyStoreDemo.h"

#include <memory>
#include <string>

namespace QUV::Kit::RemoteConfigKit {
class RemoteConfigResolver;
class RemoteConfigStorageFile;
}  // namespace QUV::Kit::RemoteConfigKit

namespace QUV::Kit::RemoteConfigKit::Demo {

class RemoteConfigDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  RemoteConfigDemoSceneBehavior();
  ~RemoteConfigDemoSceneBehavior() override;

 protected:
  void BuildResolver(BaseKit::Devices::DeviceManager* deviceManager, const std::string& appKey,
                     const std::string& installationId) override;
  std::string DescribeResolvedKeys() override;
  host::Routine ResolveKey(std::string key) override;
  std::string DescribeKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;

 private:
  std::unique_ptr<RemoteConfigStorageFile> _storage;
  std::unique_ptr<RemoteConfigResolver> _remoteConfigResolver;
};

}  // namespace QUV::Kit::RemoteConfigKit::Demo
