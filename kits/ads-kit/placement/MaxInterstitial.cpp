#include "kits/ads-kit/placement/MaxInterstitial.h"

#include "kits/ads-kit/tracking/TrackingValue.h"

namespace QUVKits::Mediation::Placement {
namespace {

using BaseAds::Setting::AdType;
using Debug = Tools::Debugger::Debugger;
namespace sdk = host::sdk::ads;

void RunAll(const std::vector<BaseAds::Placement::Action>& actions) {
  for (const auto& a : actions)
    if (a) a();
}

}  // namespace

MaxInterstitial::MaxInterstitial(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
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
  listener.displayed = OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
    _publishers.AdsKitTracking->AdMediationDisplay(info, AdType::INTERSTITIAL);
  });
  listener.revenuePaid = OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
    _publishers.AdsKitTracking->AdMediationRevenuePaid(info, AdType::INTERSTITIAL);
  });
  _listener = sdk::MediationSdk::Get().AddListener(sdk::AdFormat::Interstitial, std::move(listener));
}

void MaxInterstitial::Setup(const BaseAds::Setting::AdsKitSetting& setting) {
  PlacementSetup(setting, BaseAds::Setting::AdPlacementType::Interstitial);
}

void MaxInterstitial::RaiseEvent(const std::string& eventType, const std::string& placementName) {
  try {
    BaseAds::Event::BaseEvent event(placementName, AdType::INTERSTITIAL, "MAX", GetPlacementId(placementName));
    _observer(eventType, event.GetValue());
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
  }
}

void MaxInterstitial::PreLoadInterstitial(const std::string& placementName) {
  PreLoadInterstitial(placementName, nullptr, nullptr);
}

void MaxInterstitial::PreLoadInterstitial(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  RaiseEvent("admediation_requested_v2", placementName);
  LoadAd(placementName, std::move(adLoaded), std::move(adFailToLoad));
}

bool MaxInterstitial::IsInterstitialLoaded(const std::string& placementName) const { return IsAdLoaded(placementName); }

void MaxInterstitial::TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(adClosed,
                                                       "The callback adClosed in DisplayInterstitial can't be null");
  RaiseEvent("admediation_try_to_display_v2", placementName);
  if (!IsInterstitialLoaded(placementName)) return adClosed(false);
  InterstitialAd* entry = Find(placementName);
  entry->OnAdFailedToDisplay.push_back([adClosed] { adClosed(false); });
  entry->OnAdClose.push_back([adClosed] { adClosed(true); });
  sdk::MediationSdk::Get().ShowInterstitial(entry->PlacementId);
}

bool MaxInterstitial::IsPlacementLoaded(const std::string& placementName) const {
  SettingOf(placementName);  // a name without setting is a programming error
  const InterstitialAd* entry = Find(placementName);
  return entry && entry->IsLoaded;
}

void MaxInterstitial::AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  InterstitialAd* entry = Find(placementName);
  if (!entry) return;
  entry->OnAdLoaded.clear();
  entry->OnAdFailedToLoad.clear();
  if (adLoaded) entry->OnAdLoaded.push_back(std::move(adLoaded));
  if (adFailToLoad) entry->OnAdFailedToLoad.push_back(std::move(adFailToLoad));
}

void MaxInterstitial::DestroyAd(const std::string& placementName) { Remove(placementName); }

void MaxInterstitial::CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  auto entry = std::make_unique<InterstitialAd>();
  entry->PlacementId = GetPlacementId(placementName);
  if (adLoaded) entry->OnAdLoaded.push_back(std::move(adLoaded));
  if (adFailToLoad) entry->OnAdFailedToLoad.push_back(std::move(adFailToLoad));
  std::string unit = Add(placementName, std::move(entry)).PlacementId;
  sdk::MediationSdk::Get().LoadInterstitial(unit);
}

void MaxInterstitial::OnLoaded(const std::string& adUnit, const sdk::AdInfo& info) {
  _publishers.AdsKitTracking->AdMediationLoaded(info, AdType::INTERSTITIAL);
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) {
    entry->IsLoaded = true;
    auto callbacks = entry->OnAdLoaded;
    RunAll(callbacks);
  }
  Debug::Log("interstitial ad loaded");
}

void MaxInterstitial::OnLoadFailed(const std::string& adUnit, const sdk::ErrorInfo& error) {
  _publishers.AdsKitTracking->AdMediationFailedToLoaded(error, AdType::INTERSTITIAL, adUnit);
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) RunAll(Remove(name)->OnAdFailedToLoad);
  Debug::Log(std::string("Rewarded interstitial ad failed to load with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxInterstitial::OnDisplayFailed(const std::string& adUnit, const sdk::ErrorInfo& error) {
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) RunAll(Remove(name)->OnAdFailedToDisplay);
  Debug::Log(std::string("Rewarded interstitial ad failed to display with error code: ") +
             sdk::ErrorCodeName(error.code));
}

void MaxInterstitial::OnHidden(const std::string& adUnit) {
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry) RunAll(Remove(name)->OnAdClose);
  Debug::Log("Rewarded interstitial ad dismissed");
}

}  // namespace QUVKits::Mediation::Placement
