#include "kits/ads-kit/placement/MaxRewardedVideo.h"

#include "kits/ads-kit/tracking/TrackingValue.h"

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
    : APlacement(deviceManager, publisherWrapper, std::move(observer), true) {
  sdk::AdListener listener;
  listener.loaded = OnMainThread([this](const std::string& unit, const sdk::AdInfo& info) { OnLoaded(unit, info); });
  listener.loadFailed =
      OnMainThread([this](const std::string& unit, const sdk::ErrorInfo& error) { OnLoadFailed(unit, error); });
  listener.displayFailed = OnMainThread([this](const std::string& unit, const sdk::ErrorInfo& error,
                                               const sdk::AdInfo&) { OnDisplayFailed(unit, error); });
  listener.hidden = OnMainThread([this](const std::string& unit, const sdk::AdInfo&) { OnHidden(unit); });
  listener.rewardReceived =
      OnMainThread([this](const std::string& unit, const sdk::Reward&, const sdk::AdInfo&) { OnReward(unit); });
  listener.displayed = OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
    _publishers.AdsKitTracking->AdMediationDisplay(info, AdType::REWARD);
  });
  listener.revenuePaid = OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
    _publishers.AdsKitTracking->AdMediationRevenuePaid(info, AdType::REWARD);
  });
  _listener = sdk::MediationSdk::Get().AddListener(sdk::AdFormat::Rewarded, std::move(listener));
}

void MaxRewardedVideo::Setup(const BaseAds::Setting::AdsKitSetting& setting) {
  PlacementSetup(setting, BaseAds::Setting::AdPlacementType::RewardedVideo);
}

void MaxRewardedVideo::RaiseEvent(const std::string& eventType, const std::string& placementName) {
  try {
    BaseAds::Event::BaseEvent event(placementName, AdType::REWARD, "MAX", GetPlacementId(placementName));
    _observer(eventType, event.GetValue());
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
  }
}

void MaxRewardedVideo::PreLoadRewardedVideo(const std::string& placementName) {
  PreLoadRewardedVideo(placementName, nullptr, nullptr);
}

void MaxRewardedVideo::PreLoadRewardedVideo(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  RaiseEvent("admediation_requested_v2", placementName);
  LoadAd(placementName, std::move(adLoaded), std::move(adFailToLoad));
}

bool MaxRewardedVideo::IsRewardedVideoLoaded(const std::string& placementName) const {
  return IsAdLoaded(placementName);
}

void MaxRewardedVideo::DisplayRewardedVideo(const std::string& placementName, std::function<void(Result)> adClosed) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(adClosed);
  RaiseEvent("admediation_try_to_display_v2", placementName);
  if (IsRewardedVideoLoaded(placementName)) {
    AddDisplayAdsCallback(placementName, adClosed);
    sdk::MediationSdk::Get().ShowRewardedAd(Find(placementName)->PlacementId);
    return;
  }
  PreLoadRewardedVideo(
      placementName,
      [this, placementName, adClosed] {
        AddDisplayAdsCallback(placementName, adClosed);
        sdk::MediationSdk::Get().ShowRewardedAd(GetPlacementId(placementName));
      },
      [adClosed] { adClosed(Result::Error); });
}

void MaxRewardedVideo::AddDisplayAdsCallback(const std::string& placementName,
                                             const std::function<void(Result)>& adClosed) {
  RewardedAd* entry = Find(placementName);
  if (!entry) return;
  entry->OnAdClosed.push_back([placementName, adClosed](Result result) {
    Debug::Log("OnAdClosed for placementName " + placementName +
               " with result : " + BaseAds::Setting::RewardedResultName(result));
    adClosed(result);
  });
}

bool MaxRewardedVideo::IsPlacementLoaded(const std::string& placementName) const {
  SettingOf(placementName);
  const RewardedAd* entry = Find(placementName);
  return entry && entry->IsLoaded;
}

void MaxRewardedVideo::AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  RewardedAd* entry = Find(placementName);
  if (!entry) return;
  entry->OnAdLoaded = std::move(adLoaded);
  entry->OnAdFailedToLoad = std::move(adFailToLoad);
}

void MaxRewardedVideo::DestroyAd(const std::string& placementName) { Remove(placementName); }

void MaxRewardedVideo::CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  auto entry = std::make_unique<RewardedAd>();
  entry->PlacementId = GetPlacementId(placementName);
  std::string unit = Add(placementName, std::move(entry)).PlacementId;
  AddCallbackToPlacement(placementName, std::move(adLoaded), std::move(adFailToLoad));
  sdk::MediationSdk::Get().LoadRewardedAd(unit);
}

void MaxRewardedVideo::OnLoaded(const std::string& adUnit, const sdk::AdInfo& info) {
  _publishers.AdsKitTracking->AdMediationLoaded(info, AdType::REWARD);
  auto [name, entry] = GetAdRunningPlacementId(adUnit);
  if (entry) {
    entry->IsLoaded = true;
    if (auto loaded = entry->OnAdLoaded) loaded();
  }
  Debug::Log("Rewarded Video ad loaded with name : " + name);
}

void MaxRewardedVideo::OnLoadFailed(const std::string& adUnit, const sdk::ErrorInfo& error) {
  _publishers.AdsKitTracking->AdMediationFailedToLoaded(error, AdType::REWARD, adUnit);
  // The entry goes first, so that a failure handler that loads again makes a fresh request.
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) {
    auto removed = Remove(name);
    if (removed->OnAdFailedToLoad) removed->OnAdFailedToLoad();
  }
  Debug::Log(std::string("Rewarded Video ad failed to load with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxRewardedVideo::OnDisplayFailed(const std::string& adUnit, const sdk::ErrorInfo& error) {
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) RunAll(Remove(name)->OnAdClosed, Result::Error);
  Debug::Log(std::string("Rewarded Video ad failed to display with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxRewardedVideo::OnReward(const std::string& adUnit) {
  auto [name, entry] = GetAdRunningPlacementId(adUnit);
  if (entry) entry->HasReceiveRewarded = true;
  Debug::Log("Rewarded Video ad received reward with Name : " + name);
}

void MaxRewardedVideo::OnHidden(const std::string& adUnit) {
  auto [name, entry] = GetAdRunningPlacementId(adUnit);
  bool rewarded = entry && entry->HasReceiveRewarded;
  if (entry) RunAll(Remove(name)->OnAdClosed, rewarded ? Result::Rewarded : Result::Cancelled);
  Debug::Log("Rewarded Video ad dismissed with Name : " + name +
             " and has rewarded : " + (rewarded ? "True" : "False"));
}

}  // namespace QUVKits::Mediation::Placement
