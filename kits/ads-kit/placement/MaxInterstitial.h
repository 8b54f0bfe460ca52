/*
 * Declares the interstitial record and its class, which adds the public calls and the handling of
 * SDK reports to the shared fullscreen base. A preload creates the record, a load report marks it,
 * a display request adds its answers, and the closing report runs them.
 */
#pragma once
// Interstitials by placement name. An entry lives from its preload to its close, display failure or load
// failure, so a shown interstitial always needs a new preload. Main thread.
#include "kits/ads-kit/placement/MaxFullscreenPlacement.h"

namespace QUVKits::Mediation::Placement {

struct InterstitialAd {
  std::string PlacementId;
  // The first two lists belong to a load request and are replaced together; the last two grow with
  // each display request made while the ad is loaded.
  std::vector<BaseAds::Placement::Action> OnAdLoaded, OnAdFailedToLoad, OnAdClose, OnAdFailedToDisplay;
  bool IsLoaded = false;
};

class MaxInterstitial final : public MaxFullscreenPlacement<InterstitialAd>,
                              public BaseAds::Interface::IAdsKitInterstitial {
 public:
  MaxInterstitial(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                  BaseAds::Wrapper::APublishersWrapper* publisherWrapper, BaseAds::EventObserver observer);

  void PreLoadInterstitial(const std::string& placementName) override;
  void PreLoadInterstitial(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  bool IsInterstitialLoaded(const std::string& placementName) const override;
  // `adClosed` must not be null. It gets true after a close, false when nothing is loaded or the
  // display fails.
  void TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed) override;

 protected:
  void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void OnLoaded(const std::string& name, InterstitialAd* entry) override;
  void OnLoadFailed(std::unique_ptr<InterstitialAd> entry, const host::sdk::ads::ErrorInfo& error) override;
  void OnDisplayFailed(std::unique_ptr<InterstitialAd> entry, const host::sdk::ads::ErrorInfo& error) override;
  void OnHidden(const std::string& name, std::unique_ptr<InterstitialAd> entry) override;
};

}  // namespace QUVKits::Mediation::Placement
