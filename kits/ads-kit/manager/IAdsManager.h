#pragma once
// The application's only entry to advertising, and the display policy the application supplies. Main thread.
#include "host/core/Event.h"
#include "kits/ads-kit/base/AdsKitSettings.h"

#include <functional>

namespace QUVKits::AdsManager::Interfaces {

class IAdsStrategy {
 public:
  virtual ~IAdsStrategy() = default;
  // Raised when the answer of CanDisplayBanner may have changed.
  virtual host::Event<>& OnBannerDisplayConditionsChanged() = 0;
  // The minimum interval between interstitials has passed.
  virtual bool ShouldDisplayInterstitial() = 0;
  // After every interstitial shown and every rewarded video that ended rewarded.
  virtual void NotifyAdsDisplayed() = 0;
  virtual bool CanDisplayBanner() = 0;
};

}  // namespace QUVKits::AdsManager::Interfaces

namespace QUVKits::AdsManager::Manager {

using BaseAds::Setting::AdPlacementType;
using BaseAds::Setting::BannerPosition;
using BaseAds::Setting::RewardedResult;
using VisibilityObjectView = host::Event<bool>;
using TypeOfAds = host::Event<AdPlacementType>;
using TypeofAdsWithStatus = host::Event<AdPlacementType, bool>;

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  // After every internal banner display or hide, with whether the banner is displayed.
  virtual VisibilityObjectView& OnBannerDisplayStateChanged() = 0;
  // True when a rewarded-video request starts, false when it ends.
  virtual VisibilityObjectView& OnVisibilityLoaderChanged() = 0;
  virtual TypeOfAds& OnAdsDisplaying() = 0;
  virtual TypeofAdsWithStatus& OnAdsClosing() = 0;

  // Once, early in the loading sequence; the callback (optional) runs when the kit has initialised.
  virtual void Initialize(std::function<void()> completionCallback) = 0;
  // Each callback is required and runs exactly once.
  virtual void TryToDisplayInterstitial(std::function<void(bool)> completionCallback) = 0;
  virtual void ForceDisplayInterstitial(std::function<void(bool)> completionCallback) = 0;
  virtual void DisplayRewardedVideo(std::function<void(RewardedResult)> completionCallback) = 0;
  virtual void SetBannerSetting(BannerPosition position, BaseAds::Setting::Color backgroundColor) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerDisplayed() = 0;
  // Whether the application asks for the banner, shown or not: before the kit and the consent phase are ready,
  // or while the strategy holds it back, it shows once they let it. A screen keeps the banner's place while it is
  // asked for, so that its coming moves nothing.
  virtual bool IsBannerWanted() const = 0;
  // Once, when the first screen is chosen.
  virtual void DisplayGdprIfNeeded(std::function<void()> completionCallback) = 0;
  virtual void DisplayPublisherDebugger() = 0;
};

}  // namespace QUVKits::AdsManager::Manager
