/*
 * Builds the ads kit's settings from the constants and the device, and keeps the consent window's
 * flag in a slot of the running host. On iOS, building the settings also writes extra parameters
 * into the mediation SDK, so GetAdsKitSettings is more than a plain getter.
 */
#include "app/ads/AdsConstant.h"

#include "host/core/Host.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/base-kit/devices/DeviceManager.h"

namespace TreskScripts::Ads {

namespace Setting = QUVKits::BaseAds::Setting;
namespace Devices = QUV::Kit::BaseKit::Devices;

namespace {
struct GdprWindowSlot {
  bool open = false;
};
}  // namespace

bool AdsConstant::isGdrpWindowOpen() {
  // Without a running host the answer is false, and the test comes first so that Current is not
  // reached. The setter has no such test and needs a running host.
  return host::Host::Running() && host::Host::Current().Slot<GdprWindowSlot>().open;
}

void AdsConstant::SetGdrpWindowOpen(bool open) { host::Host::Current().Slot<GdprWindowSlot>().open = open; }

Setting::AdsKitSetting AdsConstant::GetAdsKitSettings(const Devices::DeviceManager* deviceManager,
                                                      const std::string& installationId, const std::string& appId) {
  const bool development = deviceManager->IsEditor() || deviceManager->IsDevelopmentBuild();
  auto publisher = std::make_shared<QUVKits::Mediation::Setting::MaxSetting>(
      development ? Setting::LogLevel::LOG : Setting::LogLevel::NONE, installationId, appId);
  // Set while publisher still points to the settings; the move into the kit's setting below leaves
  // it null.
  publisher->isDevMode = development;
  std::vector<Setting::AdPlacementSetting> placements = {
      {InterstitialPlacementName, AndroidInterstitialAdUnit, IosInterstitialAdUnit,
       Setting::AdPlacementType::Interstitial},
      {RewardedVideoPlacementName, AndroidRewardedAdUnit, IosRewardedAdUnit, Setting::AdPlacementType::RewardedVideo},
      {BannerPlacementName, AndroidBannerAdUnit, IosBannerAdUnit, Setting::AdPlacementType::Banner},
  };
  Setting::AdsKitSetting setting(std::move(publisher), std::move(placements));
  if (deviceManager->GetDeviceTarget() == Devices::DeviceTarget::Ios) {
    auto& sdk = host::sdk::ads::MediationSdk::Get();
    // The first unit is wrapped in std::string because two plain character pointers cannot be
    // joined with +.
    sdk.SetExtraParameter("disable_b2b_ad_unit_ids", std::string(IosInterstitialAdUnit) + "," + IosRewardedAdUnit);
    // The stand-in keeps one set of extra parameters; the banner's goes under its ad unit.
    sdk.SetExtraParameter(std::string(IosBannerAdUnit) + ":disable_precache", "true");
  }
  return setting;
}

}  // namespace TreskScripts::Ads
