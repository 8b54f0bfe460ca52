#include "kits/remote-config-kit/demo/RemoteConfigDemoSceneBehavior.h"

#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"

namespace QUV::Kit::RemoteConfigKit::Demo {

namespace {

constexpr int TimeoutSeconds = 3;
constexpr int CacheHours = 48;

class RemoteConfigKeys final : public BaseKit::Demo::KeyStore {
 public:
  explicit RemoteConfigKeys(const BaseKit::Demo::KeyStoreSettings& s)
      : _storage("v1_"),
        _remoteConfigResolver(s.deviceManager, &_storage, s.serviceUrl, s.appKey, s.installationId, TimeoutSeconds,
                              CacheHours) {}

  std::string DescribeResolvedKeys() const override {
    std::string log;
    for (const auto& v : _remoteConfigResolver.GetAllResolvedValues()) log += ValueLine(v.key, v.value, v.local) + "\n";
    return log;
  }
  host::Routine ResolveKey(std::string key) override {
    return _remoteConfigResolver.ResolveConfig(std::move(key), "default_local_config", {});
  }
  std::string DescribeKey(const std::string& key) const override {
    const auto kept = _remoteConfigResolver.GetResolvedValue(key);
    return kept ? ValueLine(key, kept->value, kept->local) : ValueLine(key, "", true);
  }
  bool DeleteKey(const std::string& key) override { return _remoteConfigResolver.DeleteResolvedKey(key); }

 private:
  RemoteConfigStorageFile _storage;
  RemoteConfigResolverNetwork _remoteConfigResolver;
};

}  // namespace

RemoteConfigDemoSceneBehavior::RemoteConfigDemoSceneBehavior()
    : KeyStoreDemo([](const BaseKit::Demo::KeyStoreSettings& s) { return std::make_unique<RemoteConfigKeys>(s); }) {}

}  // namespace QUV::Kit::RemoteConfigKit::Demo
