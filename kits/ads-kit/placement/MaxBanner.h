/*
 * Declares the banner record and the class that drives it. Callers use placement names, while the
 * SDK knows only the ad unit stored in the record. The public methods change the wish to display,
 * the private handlers record what the SDK reports, and the load callback joins the two.
 */
#pragma once
// Banners by placement name. A banner is created at its first display request and kept for the process;
// it shows as soon as it loads while it is wanted. Main thread.
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/placement/APlacement.h"

namespace QUVKits::Mediation::Placement {

struct Banner {
  std::string PlacementId;
  // Set by the first load report and not cleared by a later failure.
  bool IsLoaded = false;
  bool WantToDisplay = false;
  // Stays stored after it runs, so each further load report for the unit runs it again.
  std::function<void(const host::sdk::ads::AdInfo&)> AdLoaded;
  BaseAds::Placement::Action AdFailToLoad;
};

class MaxBanner final : public AMaxPlacement<Banner>, public BaseAds::Interface::IAdsKitBanner {
 public:
  using Action = BaseAds::Placement::Action;
  MaxBanner(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
            BaseAds::Wrapper::APublishersWrapper* publisherWrapper);

  void Setup(const BaseAds::Setting::AdsKitSetting& setting);

  bool IsBannerDisplayed(const std::string& placementName) const override;
  void DisplayBanner(const std::string& placementName) override;
  // `setting` is read only when this call creates the banner; an existing one keeps its position
  // and colour.
  void DisplayBanner(const std::string& placementName, BaseAds::Setting::BannerSetting setting,
                     Action adLoaded) override;
  void HideBanner(const std::string& placementName) override;
  void DestroyBanner(const std::string& placementName) override;

  static host::sdk::ads::BannerPosition ToSdkPosition(BaseAds::Setting::BannerPosition position);

 protected:
  bool IsPlacementLoaded(const std::string& placementName) const override;
  void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void DestroyAd(const std::string& placementName) override;

 private:
  void OnLoaded(const std::string& adUnit, const host::sdk::ads::AdInfo& info);
  void OnLoadFailed(const std::string& adUnit, const host::sdk::ads::ErrorInfo& error);

  std::shared_ptr<void> _listener;
};

}  // namespace QUVKits::Mediation::Placement
