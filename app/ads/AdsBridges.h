#pragma once
// The screens' ad requests over the ads manager, with the product-analytics reports they add. Built with the
// pad scene; the manager and the sender must outlive them. Main thread.
#include "app/ads/AdRequests.h"
#include "kits/ads-kit/manager/IAdsManager.h"

namespace TreskScripts::Event {
class AmplitudeSender;
}

namespace TreskScripts::Ads::Depreciated {

using QUVKits::AdsManager::Manager::IAdsManager;

class BannerBridgeToAdsManager final : public IBannerManager {
 public:
  explicit BannerBridgeToAdsManager(IAdsManager* adsManager);
  void Show() override;
  void Hide() override;

 private:
  IAdsManager* _adsManager;
};

class InterstitialBridgeToAdsManager final : public IInterstitialManager {
 public:
  InterstitialBridgeToAdsManager(IAdsManager* adsManager, Event::AmplitudeSender* amplitudeSender);
  // The screen's completion runs before the report.
  void ShowInterstitialIfAppropriate(Common::ButtonNavigationEnum source,
                                     std::function<void(bool)> completionCallback) override;
  void ShowForcedInterstitial(Common::ButtonNavigationEnum source,
                              std::function<void(bool)> completionCallback) override;

 private:
  IAdsManager* _adsManager;
  Event::AmplitudeSender* _amplitudeSender;
};

class RewardedBridgeToAdsManager final : public IRewardManager {
 public:
  RewardedBridgeToAdsManager(IAdsManager* adsManager, Event::AmplitudeSender* amplitudeSender);
  // The video runs and is reported even without a result to call.
  void RequestReward(std::function<void(bool)> result) override;

 private:
  IAdsManager* _adsManager;
  Event::AmplitudeSender* _amplitudeSender;
};

// The member's name as written, the way analytics reports a navigation step.
const char* NameOf(Common::ButtonNavigationEnum source);

}  // namespace TreskScripts::Ads::Depreciated
