#pragma once
// Decides for every request of the application whether an ad may be shown now: the kit has initialised, the
// consent phase has run and the strategy agrees. It keeps the banner wish, runs interstitial and rewarded
// requests and the consent phase. Main thread.
//
// Each rewarded request has its own state, so one request's time-out never ends another; a request made
// while one waits for a load ends at once with Error. Failed rewarded loads are requested again after a
// pause that doubles with each failure in a row.
#include "kits/ads-kit/AdsKitFacade.h"
#include "kits/ads-kit/consent/AdsGdprRender.h"
#include "kits/ads-kit/manager/IAdsManager.h"

#include <memory>
#include <string>

namespace QUVKits::AdsManager::Manager {

class AdsManager final : public IAdsManager {
 public:
  static constexpr double FirstRetryPause = 2;  // seconds
  static constexpr double LongestRetryPause = 120;

  AdsManager(std::unique_ptr<BaseAds::AdsKitFacade> facade, BaseAds::Setting::AdsKitSetting adsKitSetting,
             Interfaces::IAdsStrategy* adsStrategy, Helper::IAdsGdprRender* gdprRender, float timeoutRewarded);
  ~AdsManager() override;

  VisibilityObjectView& OnBannerDisplayStateChanged() override { return _onBannerDisplayStateChanged; }
  VisibilityObjectView& OnVisibilityLoaderChanged() override { return _onVisibilityLoaderChanged; }
  TypeOfAds& OnAdsDisplaying() override { return _onAdsDisplaying; }
  TypeofAdsWithStatus& OnAdsClosing() override { return _onAdsClosing; }

  void Initialize(std::function<void()> completionCallback) override;
  void TryToDisplayInterstitial(std::function<void(bool)> completionCallback) override;
  void ForceDisplayInterstitial(std::function<void(bool)> completionCallback) override;
  void DisplayRewardedVideo(std::function<void(RewardedResult)> completionCallback) override;
  void SetBannerSetting(BannerPosition position, BaseAds::Setting::Color backgroundColor) override;
  void DisplayBanner() override;
  void HideBanner() override;
  bool IsBannerDisplayed() override;
  bool IsBannerWanted() const override;
  void DisplayGdprIfNeeded(std::function<void()> completionCallback) override;
  void DisplayPublisherDebugger() override;

  // Seconds before the next rewarded load after a failure; 0 while loads succeed.
  double RewardedRetryPause() const { return _retryPause; }

 private:
  struct RewardedRequest;
  std::string ResolvePlacementName(AdPlacementType type) const;
  void DisplayInterstitial(const std::function<void(bool)>& completionCallback);
  void RewardedClosingSteps(RewardedResult result);
  void EndRequest(const std::shared_ptr<RewardedRequest>& request, RewardedResult result);
  void PreloadRewarded();
  void OnRewardedLoadFailed();
  void OnRewardedLoaded();
  static host::Routine TimeOut(std::weak_ptr<int> alive, AdsManager* self, std::shared_ptr<RewardedRequest> request,
                               double seconds);
  static host::Routine RetryAfter(std::weak_ptr<int> alive, AdsManager* self, double seconds);
  void PreloadStep();
  void BannerReevaluation();
  bool Ready() const;

  VisibilityObjectView _onBannerDisplayStateChanged, _onVisibilityLoaderChanged;
  TypeOfAds _onAdsDisplaying;
  TypeofAdsWithStatus _onAdsClosing;

  std::unique_ptr<BaseAds::AdsKitFacade> _adsKitFacade;
  BaseAds::Setting::AdsKitSetting _adsKitSetting;
  Interfaces::IAdsStrategy* _adsStrategy;
  Helper::IAdsGdprRender* _adsGdprRender;
  float _timeoutRewarded;
  bool _displayBannerWaitingInit = false;
  bool _doesAppWantToDisplayBanner = false;
  bool _gdprPhaseDone = false;
  std::string _bannerPlacementName, _interstitialPlacementName, _rewardedVideoPlacementName;
  BaseAds::Setting::BannerSetting _bannerSetting{BannerPosition::Top, {0, 0, 0, 0}};

  std::shared_ptr<RewardedRequest> _waitingRequest;  // the request waiting for a load, if any
  double _retryPause = 0;
  bool _retryScheduled = false;
  host::Subscription _conditionsChanged, _kitInitialized;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QUVKits::AdsManager::Manager
