#pragma once
// The two store entries of "configs": which store the build is distributed through, under two keys.
#include "kits/base-kit/market/MarketDistributionProvider.h"
#include "kits/event-kit/EventInterceptor.h"

namespace QUV::Kit::EventKit {

class StoreDistributionEventColumnAdditionalDataProvider final : public EventColumnAdditionalDataProvider {
 public:
  // The provider must outlive this.
  explicit StoreDistributionEventColumnAdditionalDataProvider(
      const BaseKit::MarketDistributions::IMarketDistributionProvider* marketDistributionProvider);
  std::vector<ConfigEntry> GetAppConfigs() override;

 private:
  std::string Distribution() const;
  const BaseKit::MarketDistributions::IMarketDistributionProvider* _marketDistributionProvider;
};

}  // namespace QUV::Kit::EventKit
