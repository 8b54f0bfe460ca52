/*
 * Carries the screens' banner, interstitial and reward requests to the ads manager and brings its
 * answers back to their completions. The interstitial shown by policy and the rewarded video are
 * also reported to analytics, the first under the name NameOf finds for its navigation step. The
 * bridges hold no state beyond the pointers they were built with, so requests do not depend on one
 * another.
 */
#include "app/ads/AdsBridges.h"

#include "app/analytics/AmplitudeSender.h"
#include "kits/base-kit/utils/Precondition.h"

#include <array>
#include <utility>

namespace TreskScripts::Ads::Depreciated {

using Common::ButtonNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using QUVKits::BaseAds::Setting::BannerPosition;
using QUVKits::BaseAds::Setting::RewardedResult;

namespace {
// The size is written out, so a row added here needs a larger count, or the array does not
// compile.
constexpr std::array<std::pair<ButtonNavigationEnum, const char*>, 13> SourceNames = {{
    {ButtonNavigationEnum::CatalogButtonPad, "CatalogButtonPad"},
    {ButtonNavigationEnum::CatalogSampleSelected, "CatalogSampleSelected"},
    {ButtonNavigationEnum::LessonButtonToPad, "LessonButtonToPad"},
    {ButtonNavigationEnum::LessonResultRetry, "LessonResultRetry"},
    {ButtonNavigationEnum::LessonResultNext, "LessonResultNext"},
    {ButtonNavigationEnum::LessonResultButtonCatalogue, "LessonResultButtonCatalogue"},
    {ButtonNavigationEnum::PadButtonCatalog, "PadButtonCatalog"},
    {ButtonNavigationEnum::DynamicScreen, "DynamicScreen"},
    {ButtonNavigationEnum::SamplePackSuggestionLoadSample, "SamplePackSuggestionLoadSample"},
    {ButtonNavigationEnum::LessonListLessonSelected, "LessonListLessonSelected"},
    {ButtonNavigationEnum::LessonListButtonPad, "LessonListButtonPad"},
    {ButtonNavigationEnum::SavedPerformanceQuit, "SavedPerformanceQuit"},
    {ButtonNavigationEnum::StopAllLoops, "StopAllLoops"},
}};
}  // namespace

const char* NameOf(ButtonNavigationEnum source) {
  for (auto [value, name] : SourceNames)
    if (value == source) return name;
  // A step added to the enum without a row above is reported under this name.
  return "Unknown";
}

BannerBridgeToAdsManager::BannerBridgeToAdsManager(IAdsManager* adsManager) : _adsManager(adsManager) {
  Precondition::CheckNotNull(adsManager);
}

void BannerBridgeToAdsManager::Show() {
  // The position is set before the display is asked for, and again at each Show, so the request
  // does not rely on a setting left by someone else.
  _adsManager->SetBannerSetting(BannerPosition::Bottom, {0, 0, 0, 0});
  _adsManager->DisplayBanner();
}

void BannerBridgeToAdsManager::Hide() { _adsManager->HideBanner(); }

InterstitialBridgeToAdsManager::InterstitialBridgeToAdsManager(IAdsManager* adsManager,
                                                               Event::AmplitudeSender* amplitudeSender)
    : _adsManager(adsManager), _amplitudeSender(amplitudeSender) {
  Precondition::CheckNotNull("InterstitialBridgeToAdsManager", adsManager, amplitudeSender);
}

void InterstitialBridgeToAdsManager::ShowInterstitialIfAppropriate(ButtonNavigationEnum source,
                                                                   std::function<void(bool)> completionCallback) {
  // The lambda holds the sender itself and not this, so an answer that comes after the bridge is
  // gone needs only the sender alive. The report is sent for a false answer too, and also when the
  // completion is empty.
  _adsManager->TryToDisplayInterstitial(
      [sender = _amplitudeSender, source, completion = std::move(completionCallback)](bool success) {
        if (completion) completion(success);
        sender->SendInterstitialDisplayed(NameOf(source), success);
      });
}

// The step is left unnamed because nothing is reported here; a forced interstitial leaves no trace
// in analytics from this bridge.
void InterstitialBridgeToAdsManager::ShowForcedInterstitial(ButtonNavigationEnum,
                                                            std::function<void(bool)> completionCallback) {
  _adsManager->ForceDisplayInterstitial([completion = std::move(completionCallback)](bool success) {
    if (completion) completion(success);
  });
}

RewardedBridgeToAdsManager::RewardedBridgeToAdsManager(IAdsManager* adsManager, Event::AmplitudeSender* amplitudeSender)
    : _adsManager(adsManager), _amplitudeSender(amplitudeSender) {
  Precondition::CheckNotNull("RewardedBridgeToAdsManager", adsManager, amplitudeSender);
}

void RewardedBridgeToAdsManager::RequestReward(std::function<void(bool)> result) {
  // Sent before the manager is asked, so a request is counted even if no video follows.
  _amplitudeSender->SendRewardedVideoRequested();
  _adsManager->DisplayRewardedVideo([sender = _amplitudeSender, result = std::move(result)](RewardedResult r) {
    // Every result other than Rewarded counts as not earned, for the screen and for the report
    // alike.
    bool rewarded = r == RewardedResult::Rewarded;
    if (result) result(rewarded);
    sender->SendRewardedVideoClosed(rewarded);
  });
}

}  // namespace TreskScripts::Ads::Depreciated
