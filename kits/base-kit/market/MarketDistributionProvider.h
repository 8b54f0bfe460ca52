#pragma once
// Which store the build is distributed through, and whether the device's country takes the China addresses
// and application ids. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"

#include <string_view>

namespace QUV::Kit::BaseKit::MarketDistributions {

enum class StoreDistribution { Google = 0, Apple = 1 };
enum class CountryDistribution { WorldWide = 0, China = 1 };

struct StoreDistributionHandler {
  static constexpr StoreDistribution current = StoreDistribution::Google;
};

class IMarketDistributionProvider {
 public:
  virtual ~IMarketDistributionProvider() = default;
  virtual StoreDistribution GetStoreDistribution() const = 0;
  virtual CountryDistribution GetCountryDistribution() const = 0;
};

class MarketDistributionProvider final : public IMarketDistributionProvider {
 public:
  static constexpr std::string_view ChinaCountryCode = "CN";

  // A build whose store does not match the platform it runs on is unusable: the error is logged, the host
  // is asked to quit and the constructor raises host::InvalidOperation. The device manager must outlive this.
  explicit MarketDistributionProvider(const Devices::DeviceManager* deviceManager);

  StoreDistribution GetStoreDistribution() const override { return distribution; }
  // China only for the exact code "CN"; an absent code is worldwide.
  CountryDistribution GetCountryDistribution() const override;

  // Android needs Google, iOS needs Apple, the editor takes either, an unsupported platform none.
  static bool IsValid(RuntimeType runtime, StoreDistribution store);

 private:
  StoreDistribution distribution = StoreDistributionHandler::current;
  const Devices::DeviceManager* _deviceManager;
};

}  // namespace QUV::Kit::BaseKit::MarketDistributions
