/*
 * Answers the ads manager's questions from two sources: the time of the last ad, and whether a
 * screen flow has started. A flow change only raises the event; the new answer has to be read from
 * CanDisplayBanner.
 */
#include "app/ads/AdsStrategy.h"

#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelper.h"
#include "host/core/Host.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Ads {

AdsStrategy::AdsStrategy(QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper,
                         float minTimeBeforeShowingInterstitial)
    : _dynamicScreenHelper(dynamicScreenHelper),
      _minTimeBeforeShowingInterstitial(minTimeBeforeShowingInterstitial),
      _lastAdsDisplayedTime(Now()) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(dynamicScreenHelper);
  _flowChanged =
      _dynamicScreenHelper->FlowChanged().Subscribe([this](bool) { _onBannerDisplayConditionsChanged.Raise(); });
}

// Real time, so that a paused or slowed game clock never shortens the interval.
double AdsStrategy::Now() { return host::Host::Current().Clock().Seconds(); }

bool AdsStrategy::ShouldDisplayInterstitial() {
  // The comparison is strict: with a minimum of 20, exactly 20 seconds after the last ad is still
  // too early, and 20.5 is enough.
  return _minTimeBeforeShowingInterstitial < Now() - _lastAdsDisplayedTime;
}

void AdsStrategy::NotifyAdsDisplayed() { _lastAdsDisplayedTime = Now(); }

bool AdsStrategy::CanDisplayBanner() { return !_dynamicScreenHelper->IsFlowStarted(); }

}  // namespace TreskScripts::Ads
