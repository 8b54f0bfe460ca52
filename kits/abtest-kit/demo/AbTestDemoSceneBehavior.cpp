#include "kits/abtest-kit/demo/AbTestDemoSceneBehavior.h"

#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/abtest-kit/AbTestStorageFile.h"

namespace QUV::Kit::AbtestKit::Demo {

namespace {
constexpr int TimeoutSeconds = 3;
}

AbTestDemoSceneBehavior::AbTestDemoSceneBehavior() = default;
AbTestDemoSceneBehavior::~AbTestDemoSceneBehavior() = default;

void AbTestDemoSceneBehavior::BuildResolver(BaseKit::Devices::DeviceManager* deviceManager, const std::string& appKey,
                                            const std::string& installationId) {
  _storage = std::make_unique<AbTestStorageFile>("v1_");
  _abTestResolver = std::make_unique<AbTestResolverNetwork>(deviceManager, _storage.get(), AbTestServiceUrl, appKey,
                                                            installationId, TimeoutSeconds);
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
