#include "kits/dynamic-screens-kit/utils/DynamicScreensConstants.h"

namespace QUV::Kit::DynamicScreens {

std::string DynamicScreensConstants::GetUsersApiUrl(
    bool isDev, const UsersApiHosts& hosts,
    const BaseKit::MarketDistributions::IMarketDistributionProvider& marketDistribution) {
  if (isDev) return hosts.development;
  return marketDistribution.GetCountryDistribution() == BaseKit::MarketDistributions::CountryDistribution::China
             ? hosts.china
             : hosts.worldwide;
}

}  // namespace QUV::Kit::DynamicScreens
