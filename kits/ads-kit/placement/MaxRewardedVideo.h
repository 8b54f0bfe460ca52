/*
 * Declares the rewarded video record and its class, built on the shared fullscreen base. Load
 * callbacks and close handlers sit in the record, so they go when the entry goes. The reward flag
 * links two separate SDK reports, the reward and the close.
 */
#pragma once
// Rewarded videos by placement name. A display request for a video that is not loaded loads it first and
// shows it as soon as it loads. Main thread.
#include "kits/ads-kit/placement/MaxFullscreenPlacement.h"

namespace QUVKits::Mediation::Placement {

struct RewardedAd {
  std::string PlacementId;
  // One callback for each outcome: a new load request overwrites both, even with null.
  BaseAds::Placement::Action OnAdLoaded, OnAdFailedToLoad;
  // Run on close or display failure, but not on load failure.
  std::vector<std::function<void(BaseAds::Setting::RewardedResult)>> OnAdClosed;
  bool IsLoaded = false;
  // Starts false with each new entry, so a reward cannot carry over to the next video.
  bool HasReceiveRewarded = false;
};

class MaxRewardedVideo final : public MaxFullscreenPlacement<RewardedAd>,
                               public BaseAds::Interface::IAdsKitRewardedVideo {
 public:
  using Result = BaseAds::Setting::RewardedResult;
  MaxRewardedVideo(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                   BaseAds::Wrapper::APublishersWrapper* publisherWrapper, BaseAds::EventObserver observer);

  void PreLoadRewardedVideo(const std::string& placementName) override;
  void PreLoadRewardedVideo(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  bool IsRewardedVideoLoaded(const std::string& placementName) const override;
  // `adClosed` must not be null. The answer may come much later, after a load and the whole video.
  void DisplayRewardedVideo(const std::string& placementName, std::function<void(Result)> adClosed) override;

 protected:
  void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) override;
  void OnLoaded(const std::string& name, RewardedAd* entry) override;
  void OnLoadFailed(std::unique_ptr<RewardedAd> entry, const host::sdk::ads::ErrorInfo& error) override;
  void OnDisplayFailed(std::unique_ptr<RewardedAd> entry, const host::sdk::ads::ErrorInfo& error) override;
  void OnHidden(const std::string& name, std::unique_ptr<RewardedAd> entry) override;
  void OnReward(const std::string& adUnit) override;

 private:
  void AddDisplayAdsCallback(const std::string& placementName, const std::function<void(Result)>& adClosed);
};

}  // namespace QUVKits::Mediation::Placement
