#include "kits/remote-config-kit/demo/RemoteConfigDemoSceneBehavior.h"

#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"

namespace QUV::Kit::RemoteConfigKit::Demo {

namespace {
constexpr int TimeoutSeconds = 3;
constexpr int CacheHours = 48;
}  // namespace

RemoteConfigDemoSceneBehavior::RemoteConfigDemoSceneBehavior() = default;
RemoteConfigDemoSceneBehavior::~RemoteConfigDemoSceneBehavior() = default;

void RemoteConfigDemoSceneBehavior::OnCreate() {
  KeyStoreDemo::OnCreate();
  _deviceManager = BaseKit::Devices::DeviceModule::ProvideDeviceManager();
  _storage = std::make_unique<RemoteConfigStorageFile>("v1_");
  _installationId = std::make_unique<BaseKit::InstallationIdProvider>();
  const bool android = _deviceManager->GetDeviceTarget() == BaseKit::Devices::DeviceTarget::Android;
  _remoteConfigResolver = std::make_unique<RemoteConfigResolverNetwork>(
      _deviceManager.get(), _storage.get(), AbTestServiceUrl, android ? XAppKeyAndroid : XAppKeyIos,
      _installationId->GetInstallationId(), TimeoutSeconds, CacheHours);
}

std::string RemoteConfigDemoSceneBehavior::DescribeResolvedKeys() {
  std::string log;
  for (const auto& v : _remoteConfigResolver->GetAllResolvedValues()) log += ValueLine(v.key, v.value, v.local) + "\n";
  return log;
}

host::Routine RemoteConfigDemoSceneBehavior::ResolveKey(std::string key) {
  return _remoteConfigResolver->ResolveConfig(std::move(key), "default_local_config", {});
}

std::string RemoteConfigDemoSceneBehavior::DescribeKey(const std::string& key) {
  const auto kept = _remoteConfigResolver->GetResolvedValue(key);
  return kept ? ValueLine(key, kept->value, kept->local) : ValueLine(key, "", true);
}

bool RemoteConfigDemoSceneBehavior::DeleteKey(const std::string& key) {
  return _remoteConfigResolver->DeleteResolvedKey(key);
}

}  // namespace QUV::Kit::RemoteConfigKit::Demo
