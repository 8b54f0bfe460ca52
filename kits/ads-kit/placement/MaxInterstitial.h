#pragma once
// Interstitials by placement name. An entry lives from its preload to its close, display failure or load
// failure, so a shown interstitial always needs a new preload. Main thread.
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/placement/APlacement.h"

namespace QUVKits::Mediation::Placement {

struct InterstitialAd {
  std::string PlacementId;
  std::vector<BaseAds::Placement::Action> OnAdLoaded, OnAdFailedToLoad, OnAdClose, OnAdFailedToDisplay;
  bool IsLoaded = false;
};

class MaxInterstitial final : public AMaxPlacement<InterstitialAd>, public BaseAds::Interface::IAdsKitInterstitial {
 public:
  using Action = BaseAds::Placement::Action;
  MaxInterstitial(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                  BaseAds::Wrapper::APublishersWrapper* publisherWrapper, BaseAds::EventObserver observer);

  void Setup(const BaseAds::Setting::AdsKitSetting& setting);

  void PreLoadInterstitial(const std::string& placementName) override;
  void PreLoadInterstitial(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  bool IsInterstitialLoaded(const std::string& placementName) const override;
  void TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed) override;

 protected:
  bool IsPlacementLoaded(const std::string& placementName) const override;
  void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void DestroyAd(const std::string& placementName) override;
  void CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;

 private:
  void RaiseEvent(const std::string& eventType, const std::string& placementName);
  void OnLoaded(const std::string& adUnit, const host::sdk::ads::AdInfo& info);
  void OnLoadFailed(const std::string& adUnit, const host::sdk::ads::ErrorInfo& error);
  void OnDisplayFailed(const std::string& adUnit, const host::sdk::ads::ErrorInfo& error);
  void OnHidden(const std::string& adUnit);

  std::shared_ptr<void> _listener;
};

}  // namespace QUVKits::Mediation::Placement
