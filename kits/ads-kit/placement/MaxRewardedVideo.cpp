/*
 * Loads and shows rewarded videos and gives the caller one of three results: rewarded, cancelled
 * or error. A display request either shows a loaded video at once or starts a load whose callback
 * shows it. The base class hands over the SDK reports; a reward report only sets a flag in the
 * entry, and the close report turns that flag into the result.
 */
#include "kits/ads-kit/placement/MaxRewardedVideo.h"

namespace QUVKits::Mediation::Placement {
namespace {

using BaseAds::Setting::AdType;
using BaseAds::Setting::RewardedResult;
using Debug = Tools::Debugger::Debugger;
namespace sdk = host::sdk::ads;

void RunAll(const std::vector<std::function<void(RewardedResult)>>& handlers, RewardedResult result) {
  for (const auto& h : handlers)
    if (h) h(result);
}

}  // namespace

MaxRewardedVideo::MaxRewardedVideo(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                   BaseAds::Wrapper::APublishersWrapper* publisherWrapper,
                                   BaseAds::EventObserver observer)
    : MaxFullscreenPlacement(deviceManager, publisherWrapper, std::move(observer), sdk::AdFormat::Rewarded,
                             AdType::REWARD, BaseAds::Setting::AdPlacementType::RewardedVideo) {}

void MaxRewardedVideo::PreLoadRewardedVideo(const std::string& placementName) {
  PreLoadRewardedVideo(placementName, nullptr, nullptr);
}

void MaxRewardedVideo::PreLoadRewardedVideo(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  Preload(placementName, std::move(adLoaded), std::move(adFailToLoad));
}

bool MaxRewardedVideo::IsRewardedVideoLoaded(const std::string& placementName) const {
  return IsAdLoaded(placementName);
}

void MaxRewardedVideo::DisplayRewardedVideo(const std::string& placementName, std::function<void(Result)> adClosed) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(adClosed);
  RaiseEvent("admediation_try_to_display_v2", placementName);
  if (IsRewardedVideoLoaded(placementName)) {
    // The handler is stored before the show call, so that a close or display failure finds it in
    // the entry.
    AddDisplayAdsCallback(placementName, adClosed);
    sdk::MediationSdk::Get().ShowRewardedAd(Find(placementName)->PlacementId);
    return;
  }
  // This path also raises the preload's request event, so one display call on an unloaded video
  // raises two events.
  PreLoadRewardedVideo(
      placementName,
      [this, placementName, adClosed] {
        // Added only once the video has loaded. A failed load answers through the other callback
        // instead, so the caller does not get two results.
        AddDisplayAdsCallback(placementName, adClosed);
        sdk::MediationSdk::Get().ShowRewardedAd(GetPlacementId(placementName));
      },
      [adClosed] { adClosed(Result::Error); });
}

void MaxRewardedVideo::AddDisplayAdsCallback(const std::string& placementName,
                                             const std::function<void(Result)>& adClosed) {
  RewardedAd* entry = Find(placementName);
  if (!entry) return;
  // Appended rather than assigned: several display requests for the same entry each get the
  // result.
  entry->OnAdClosed.push_back([placementName, adClosed](Result result) {
    Debug::Log("OnAdClosed for placementName " + placementName +
               " with result : " + BaseAds::Setting::RewardedResultName(result));
    adClosed(result);
  });
}

void MaxRewardedVideo::AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  RewardedAd* entry = Find(placementName);
  if (!entry) return;
  entry->OnAdLoaded = std::move(adLoaded);
  entry->OnAdFailedToLoad = std::move(adFailToLoad);
}

void MaxRewardedVideo::CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  auto entry = std::make_unique<RewardedAd>();
  entry->PlacementId = GetPlacementId(placementName);
  std::string unit = Add(placementName, std::move(entry)).PlacementId;
  // Must follow `Add`, because it looks the entry up by name and does nothing if there is none; it
  // must precede the load, whose report runs these callbacks.
  AddCallbackToPlacement(placementName, std::move(adLoaded), std::move(adFailToLoad));
  sdk::MediationSdk::Get().LoadRewardedAd(unit);
}

void MaxRewardedVideo::OnLoaded(const std::string& name, RewardedAd* entry) {
  if (entry)
    if (auto loaded = entry->OnAdLoaded) loaded();
  Debug::Log("Rewarded Video ad loaded with name : " + name);
}

void MaxRewardedVideo::OnLoadFailed(std::unique_ptr<RewardedAd> entry, const sdk::ErrorInfo& error) {
  if (entry && entry->OnAdFailedToLoad) entry->OnAdFailedToLoad();
  Debug::Log(std::string("Rewarded Video ad failed to load with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxRewardedVideo::OnDisplayFailed(std::unique_ptr<RewardedAd> entry, const sdk::ErrorInfo& error) {
  // A display failure gives an error even if the reward flag is set; the flag is read only on
  // close.
  if (entry) RunAll(entry->OnAdClosed, Result::Error);
  Debug::Log(std::string("Rewarded Video ad failed to display with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxRewardedVideo::OnReward(const std::string& adUnit) {
  auto [name, entry] = GetAdRunningPlacementId(adUnit);
  // The result is not sent yet, as the video may still be on screen. Without an entry the report
  // is only logged.
  if (entry) entry->HasReceiveRewarded = true;
  Debug::Log("Rewarded Video ad received reward with Name : " + name);
}

void MaxRewardedVideo::OnHidden(const std::string& name, std::unique_ptr<RewardedAd> entry) {
  // The reward must be reported before the close to count. With the flag set the handlers get
  // Rewarded; without it, Cancelled.
  bool rewarded = entry && entry->HasReceiveRewarded;
  if (entry) RunAll(entry->OnAdClosed, rewarded ? Result::Rewarded : Result::Cancelled);
  Debug::Log("Rewarded Video ad dismissed with Name : " + name +
             " and has rewarded : " + (rewarded ? "True" : "False"));
}

}  // namespace QUVKits::Mediation::Placement
