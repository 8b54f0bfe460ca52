#pragma once
// The A/B test kit on a bench: resolve, list and delete test keys by hand against a development
// service. Reached from no screen of the application. Main thread.
#include "kits/base-kit/demo/KeyStoreDemo.h"

#include <memory>
#include <string>

namespace QUV::Kit::AbtestKit {
class AbTestResolver;
class AbTestStorageFile;
}  // namespace QUV::Kit::AbtestKit

namespace QUV::Kit::AbtestKit::Demo {

class AbTestDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  AbTestDemoSceneBehavior();
  ~AbTestDemoSceneBehavior() override;

 protected:
  void BuildResolver(BaseKit::Devices::DeviceManager* deviceManager, const std::string& appKey,
                     const std::string& installationId) override;
  std::string DescribeResolvedKeys() override;
  host::Routine ResolveKey(std::string key) override;
  std::string DescribeKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;

 private:
  std::unique_ptr<AbTestStorageFile> _storage;
  std::unique_ptr<AbTestResolver> _abTestResolver;
};

}  // namespace QUV::Kit::AbtestKit::Demo
