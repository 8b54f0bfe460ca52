#pragma once
// The kit's fixed names and where the users service lives. Main thread.
#include "kits/base-kit/market/MarketDistributionProvider.h"
#include "kits/dynamic-screens-kit/sync/AppManifest.h"

#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens {

// The users service's base addresses: deployment settings.
struct UsersApiHosts {
  std::string development;
  std::string worldwide;
  std::string china;
};

struct DynamicScreensConstants {
  static constexpr const char* FbAttachPath = "/user/me/provider/facebook/add";
  static constexpr const char* RGPDPath = "/user/me/accept-terms/update";
  static constexpr const char* DynamicScreenCacheFilePath = "/DynamicView3.dat";
  static constexpr const char* OnboardingShownKey = "DynamicView.hasDisplayedOnboarding";
  static inline const std::vector<std::string> InternalSdkFormatSupported{DynamicScreens::InternalSdkFormatSupported};

  // Development builds use the development host; otherwise the country distribution chooses.
  static std::string GetUsersApiUrl(
      bool isDev, const UsersApiHosts& hosts,
      const BaseKit::MarketDistributions::IMarketDistributionProvider& marketDistribution);
};

}  // namespace QUV::Kit::DynamicScreens
