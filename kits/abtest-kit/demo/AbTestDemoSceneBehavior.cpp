#include "kits/abtest-kit/demo/AbTestDemoSceneBehavior.h"

#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/abtest-kit/AbTestStorageFile.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/devices/DeviceModule.h"

namespace QUV::Kit::AbtestKit::Demo {

namespace {
constexpr int TimeoutSeconds = 3;
}

AbTestDemoSceneBehavior::AbTestDemoSceneBehavior() = default;
AbTestDemoSceneBehavior::~AbTestDemoSceneBehavior() = default;

void AbTestDemoSceneBehavior::OnCreate() {
  KeyStoreDemo::OnCreate();
  _deviceManager = BaseKit::Devices::DeviceModule::ProvideDeviceManager();
  _storage = std::make_unique<AbTestStorageFile>("v1_");
  _installationId = std::make_unique<BaseKit::InstallationIdProvider>();
  const bool android = _deviceManager->GetDeviceTarget() == BaseKit::Devices::DeviceTarget::Android;
  _abTestResolver = std::make_unique<AbTestResolverNetwork>(_deviceManager.get(), _storage.get(), AbTestServiceUrl,
                                                            android ? XAppKeyAndroid : XAppKeyIos,
                                                            _installationId->GetInstallationId(), TimeoutSeconds);
}

std::string AbTestDemoSceneBehavior::DescribeResolvedKeys() {
  std::string log;
  for (const auto& v : _abTestResolver->GetAllResolvedValues()) log += ValueLine(v.key, v.variation, v.local) + "\n";
  return log;
}

host::Routine AbTestDemoSceneBehavior::ResolveKey(std::string key) {
  return _abTestResolver->ResolveValue(std::move(key), "default_variation", {});
}

std::string AbTestDemoSceneBehavior::DescribeKey(const std::string& key) {
  const auto kept = _abTestResolver->GetResolvedValue(key);
  return ValueLine(key, kept.variation, kept.local);
}

bool AbTestDemoSceneBehavior::DeleteKey(const std::string& key) { return _abTestResolver->DeleteResolvedKey(key); }

}  // namespace QUV::Kit::AbtestKit::Demo
