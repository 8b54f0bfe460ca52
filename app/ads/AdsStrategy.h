#pragma once
// The application's display policy: a minimum interval between ads on the real-time clock, and no banner
// while a server-driven screen flow is on screen. Main thread.
#include "kits/ads-kit/manager/IAdsManager.h"

namespace QUV::GlobalOffer {
class DynamicScreenHelper;
}

namespace TreskScripts::Ads {

class AdsStrategy final : public QUVKits::AdsManager::Interfaces::IAdsStrategy {
 public:
  // The helper must outlive the strategy. The interval starts now.
  AdsStrategy(QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper, float minTimeBeforeShowingInterstitial);

  host::Event<>& OnBannerDisplayConditionsChanged() override { return _onBannerDisplayConditionsChanged; }
  bool ShouldDisplayInterstitial() override;
  void NotifyAdsDisplayed() override;
  bool CanDisplayBanner() override;

 private:
  static double Now();

  host::Event<> _onBannerDisplayConditionsChanged;
  QUV::GlobalOffer::DynamicScreenHelper* _dynamicScreenHelper;
  float _minTimeBeforeShowingInterstitial;
  double _lastAdsDisplayedTime;
  host::Subscription _flowChanged;
};

}  // namespace TreskScripts::Ads
