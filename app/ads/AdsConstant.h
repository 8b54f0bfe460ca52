#pragma once
// The application's advertising constants and the settings it gives the ads kit. Main thread.
#include "kits/ads-kit/base/AdsKitSettings.h"

#include <string>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace TreskScripts::Ads {

struct AdsConstant {
  static constexpr float MinTimeBeforeShowingInterstitial = 20;  // seconds
  static constexpr float RewardedVideoLoadingTimeout = 20;       // seconds
  static constexpr const char* InterstitialPlacementName = "RDX_fullscreen";
  static constexpr const char* RewardedVideoPlacementName = "RDX_rewarded";
  static constexpr const char* BannerPlacementName = "RDX_banner";

  // The ad units of each placement on each platform.
  static constexpr const char* AndroidInterstitialAdUnit = "3f9a1c07d2e84b56";
  static constexpr const char* IosInterstitialAdUnit = "a70c4e19b3d25f68";
  static constexpr const char* AndroidRewardedAdUnit = "5b2e8d4a0f71c393";
  static constexpr const char* IosRewardedAdUnit = "c18f6b3e92a04d75";
  static constexpr const char* AndroidBannerAdUnit = "9d04a6f2e5b1c837";
  static constexpr const char* IosBannerAdUnit = "e63b0d9c147fa25e";

  // True while the first screen's consent step runs; the pad screen waits until it is false. It lives with
  // the running host.
  static bool isGdrpWindowOpen();
  static void SetGdrpWindowOpen(bool open);

  static QUVKits::BaseAds::Setting::AdsKitSetting GetAdsKitSettings(
      const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager, const std::string& installationId,
      const std::string& appId);
};

}  // namespace TreskScripts::Ads

namespace TreskScripts::Ads::Tools {

struct AdsUtils {
  static int ChooseBannerWidth(bool isTablet) { return isTablet ? 728 : 320; }
};

}  // namespace TreskScripts::Ads::Tools
