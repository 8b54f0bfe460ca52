#pragma once
// Rewarded videos by placement name. A display request for a video that is not loaded loads it first and
// shows it as soon as it loads. Main thread.
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/placement/APlacement.h"

namespace QUVKits::Mediation::Placement {

struct RewardedAd {
  std::string PlacementId;
  BaseAds::Placement::Action OnAdLoaded, OnAdFailedToLoad;
  std::vector<std::function<void(BaseAds::Setting::RewardedResult)>> OnAdClosed;
  bool IsLoaded = false;
  bool HasReceiveRewarded = false;
};

class MaxRewardedVideo final : public AMaxPlacement<RewardedAd>, public BaseAds::Interface::IAdsKitRewardedVideo {
 public:
  using Action = BaseAds::Placement::Action;
  using Result = BaseAds::Setting::RewardedResult;
  MaxRewardedVideo(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                   BaseAds::Wrapper::APublishersWrapper* publisherWrapper, BaseAds::EventObserver observer);

  void Setup(const BaseAds::Setting::AdsKitSetting& setting);

  void PreLoadRewardedVideo(const std::string& placementName) override;
  void PreLoadRewardedVideo(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  bool IsRewardedVideoLoaded(const std::string& placementName) const override;
  void DisplayRewardedVideo(const std::string& placementName, std::function<void(Result)> adClosed) override;

 protected:
  bool IsPlacementLoaded(const std::string& placementName) const override;
  void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void DestroyAd(const std::string& placementName) override;
  void CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;

 private:
  void RaiseEvent(const std::string& eventType, const std::string& placementName);
  void AddDisplayAdsCallback(const std::string& placementName, const std::function<void(Result)>& adClosed);
  void OnLoaded(const std::string& adUnit, const host::sdk::ads::AdInfo& info);
  void OnLoadFailed(const std::string& adUnit, const host::sdk::ads::ErrorInfo& error);
  void OnDisplayFailed(const std::string& adUnit, const host::sdk::ads::ErrorInfo& error);
  void OnReward(const std::string& adUnit);
  void OnHidden(const std::string& adUnit);

  std::shared_ptr<void> _listener;
};

}  // namespace QUVKits::Mediation::Placement
