#pragma once
// Gives the installation its variation of an A/B test from the A/B testing service and keeps it for good: a key
// with any stored value, answer or default, is never asked again. A key never resolved reads as "control".
// Main thread.
#include "host/core/Routine.h"
#include "kits/abtest-kit/AbTestValue.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <functional>
#include <string>

namespace QUV::Kit::AbtestKit {

using VariationValidator = std::function<bool(const std::string&)>;

class AbTestResolver {
 public:
  virtual ~AbTestResolver() = default;
  // The stored value, else (key, "control", local) without storing it.
  virtual AbTestValue GetResolvedValue(std::string_view key) const = 0;
  virtual std::vector<AbTestValue> GetAllResolvedValues() const = 0;
  virtual bool DeleteResolvedKey(std::string_view key) = 0;
  // Always ends normally, with a value stored for `key`: the answer, or `defaultVariation` marked local.
  virtual host::Routine ResolveValue(std::string key, std::string defaultVariation,
                                     VariationValidator variationValidator) = 0;
};

class AbTestResolverNetwork final : public AbTestResolver {
 public:
  struct RequestParameters {
    std::string installation_id;
    std::string abtest_key;
  };
  static constexpr std::string_view ControlVariation = "control";

  // The device manager and the storage must outlive the resolver.
  AbTestResolverNetwork(const BaseKit::Devices::DeviceManager* deviceManager, AbTestStorage* abTestStorage,
                        std::string endPointUrl, std::string xAppKey, std::string installationId, int timeout);

  AbTestValue GetResolvedValue(std::string_view key) const override;
  std::vector<AbTestValue> GetAllResolvedValues() const override;
  bool DeleteResolvedKey(std::string_view key) override;
  host::Routine ResolveValue(std::string key, std::string defaultVariation,
                             VariationValidator variationValidator) override;

 private:
  static host::Routine Resolve(AbTestResolverNetwork* self, std::string key, std::string defaultVariation,
                               VariationValidator variationValidator);

  const BaseKit::Devices::DeviceManager* _deviceManager;
  AbTestStorage* _abTestStorage;
  std::string _xAppKey;
  std::string _installationId;
  std::string _endPointUrl;
  int _timeout;
};

}  // namespace QUV::Kit::AbtestKit
