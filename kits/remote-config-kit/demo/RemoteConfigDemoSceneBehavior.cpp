#include "kits/remote-config-kit/demo/RemoteConfigDemoSceneBehavior.h"

#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"

namespace QUV::Kit::RemoteConfigKit::Demo {

namespace {
constexpr int TimeoutSeconds = 3;
constexpr int CacheHours = 48;
}  // namespace

RemoteConfigDemoSceneBehavior::RemoteConfigDemoSceneBehavior() = default;
RemoteConfigDemoSceneBehavior::~RemoteConfigDemoSceneBehavior() = default;

void RemoteConfigDemoSceneBehavior::BuildResolver(BaseKit::Devices::DeviceManager* deviceManager,
                                                  const std::string& appKey, const std::string& installationId) {
  _storage = std::make_unique<RemoteConfigStorageFile>("v1_");
  _remoteConfigResolver = std::make_unique<RemoteConfigResolverNetwork>(
      deviceManager, _storage.get(), AbTestServiceUrl, appKey, installationId, TimeoutSeconds, CacheHours);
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
