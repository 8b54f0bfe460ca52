/*
 * Fits the A/B test resolver and its file storage into the shared key demo, which gets them
 * through a factory that builds one AbTestKeys from the settings.
 */
#include "kits/abtest-kit/demo/AbTestDemoSceneBehavior.h"

#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/abtest-kit/AbTestStorageFile.h"

namespace QUV::Kit::AbtestKit::Demo {

namespace {

constexpr int TimeoutSeconds = 3;

class AbTestKeys final : public BaseKit::Demo::KeyStore {
 public:
  explicit AbTestKeys(const BaseKit::Demo::KeyStoreSettings& s)
      : _storage("v1_"),
        _abTestResolver(s.deviceManager, &_storage, s.serviceUrl, s.appKey, s.installationId, TimeoutSeconds) {}

  std::string DescribeResolvedKeys() const override {
    std::string log;
    for (const auto& v : _abTestResolver.GetAllResolvedValues()) log += ValueLine(v.key, v.variation, v.local) + "\n";
    return log;
  }
  host::Routine ResolveKey(std::string key) override {
    // The empty validator accepts any text the service answers; if the request fails,
    // "default_variation" is stored as local.
    return _abTestResolver.ResolveValue(std::move(key), "default_variation", {});
  }
  std::string DescribeKey(const std::string& key) const override {
    // A key that was never resolved shows as "control" and local, not as an error.
    const auto kept = _abTestResolver.GetResolvedValue(key);
    return ValueLine(key, kept.variation, kept.local);
  }
  bool DeleteKey(const std::string& key) override { return _abTestResolver.DeleteResolvedKey(key); }

 private:
  // Declared before the resolver, which keeps its address: the storage is built first and
  // destroyed last.
  AbTestStorageFile _storage;
  AbTestResolverNetwork _abTestResolver;
};

}  // namespace

AbTestDemoSceneBehavior::AbTestDemoSceneBehavior()
    : KeyStoreDemo([](const BaseKit::Demo::KeyStoreSettings& s) { return std::make_unique<AbTestKeys>(s); }) {}

}  // namespace QUV::Kit::AbtestKit::Demo
