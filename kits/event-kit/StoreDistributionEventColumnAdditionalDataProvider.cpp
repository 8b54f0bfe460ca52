/*
 * Asks the market provider for the store on each call and turns the answer into two configuration
 * entries with the same value.
 */
#include "kits/event-kit/StoreDistributionEventColumnAdditionalDataProvider.h"

#include "kits/base-kit/utils/Precondition.h"

#include <stdexcept>

namespace QUV::Kit::EventKit {

using BaseKit::MarketDistributions::StoreDistribution;

StoreDistributionEventColumnAdditionalDataProvider::StoreDistributionEventColumnAdditionalDataProvider(
    const BaseKit::MarketDistributions::IMarketDistributionProvider* marketDistributionProvider)
    : _marketDistributionProvider(marketDistributionProvider) {
  // Distribution dereferences the pointer without a test, so null is caught here.
  BaseKit::Utils::Precondition::CheckNotNull(_marketDistributionProvider);
}

std::string StoreDistributionEventColumnAdditionalDataProvider::Distribution() const {
  switch (_marketDistributionProvider->GetStoreDistribution()) {
    case StoreDistribution::Google:
      return "google";
    case StoreDistribution::Apple:
      return "apple";
  }
  // Reached only by a value outside the two enumerators.
  throw std::out_of_range("storeDistribution");
}

// For Google both entries have the value "google". An unknown store's exception passes through, so
// no partial list is returned.
std::vector<ConfigEntry> StoreDistributionEventColumnAdditionalDataProvider::GetAppConfigs() {
  // Both entries carry the store: the services the device offers follow from it.
  return {{{"key", "store_distribution"}, {"value", Distribution()}},
          {{"key", "mobile_services"}, {"value", Distribution()}}};
}

}  // namespace QUV::Kit::EventKit
