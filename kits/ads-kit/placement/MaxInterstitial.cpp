/*
 * Loads and shows interstitials and answers the caller once the ad is closed or fails to display.
 * The base class receives the SDK reports, updates or removes the entry, and passes it to the
 * handlers below, which run the callback lists stored in it. Because the entry carries those
 * lists, callbacks must be added before the matching SDK call.
 */
#include "kits/ads-kit/placement/MaxInterstitial.h"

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
    : MaxFullscreenPlacement(deviceManager, publisherWrapper, std::move(observer), sdk::AdFormat::Interstitial,
                             AdType::INTERSTITIAL, BaseAds::Setting::AdPlacementType::Interstitial) {}

void MaxInterstitial::PreLoadInterstitial(const std::string& placementName) {
  PreLoadInterstitial(placementName, nullptr, nullptr);
}

void MaxInterstitial::PreLoadInterstitial(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  Preload(placementName, std::move(adLoaded), std::move(adFailToLoad));
}

bool MaxInterstitial::IsInterstitialLoaded(const std::string& placementName) const { return IsAdLoaded(placementName); }

void MaxInterstitial::TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed) {
  // Checked first, so a call without a callback raises no display event.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(adClosed,
                                                       "The callback adClosed in DisplayInterstitial can't be null");
  RaiseEvent("admediation_try_to_display_v2", placementName);
  // An interstitial that is not loaded gives false at once and starts no load; the caller has to
  // preload it.
  if (!IsInterstitialLoaded(placementName)) return adClosed(false);
  InterstitialAd* entry = Find(placementName);
  // Both answers are stored before the SDK is asked to show. A display failure or a close takes
  // the whole entry, so whichever comes first runs its list and the other finds no entry: a closed
  // ad gives true and no later false.
  entry->OnAdFailedToDisplay.push_back([adClosed] { adClosed(false); });
  entry->OnAdClose.push_back([adClosed] { adClosed(true); });
  sdk::MediationSdk::Get().ShowInterstitial(entry->PlacementId);
}

void MaxInterstitial::AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  InterstitialAd* entry = Find(placementName);
  if (!entry) return;
  // The load callbacks of an earlier request are replaced, not joined; the close and display
  // failure lists are left as they are.
  entry->OnAdLoaded.clear();
  entry->OnAdFailedToLoad.clear();
  if (adLoaded) entry->OnAdLoaded.push_back(std::move(adLoaded));
  if (adFailToLoad) entry->OnAdFailedToLoad.push_back(std::move(adFailToLoad));
}

void MaxInterstitial::CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  auto entry = std::make_unique<InterstitialAd>();
  entry->PlacementId = GetPlacementId(placementName);
  if (adLoaded) entry->OnAdLoaded.push_back(std::move(adLoaded));
  if (adFailToLoad) entry->OnAdFailedToLoad.push_back(std::move(adFailToLoad));
  // The entry is added before the load starts so that the report can be matched to it. The ad unit
  // is copied into a local string for the SDK call.
  std::string unit = Add(placementName, std::move(entry)).PlacementId;
  sdk::MediationSdk::Get().LoadInterstitial(unit);
}

void MaxInterstitial::OnLoaded(const std::string&, InterstitialAd* entry) {
  if (entry) {
    // The entry is still in use at this point, and a callback may preload again and change the
    // list, so a copy is run.
    auto callbacks = entry->OnAdLoaded;
    RunAll(callbacks);
  }
  Debug::Log("interstitial ad loaded");
}

void MaxInterstitial::OnLoadFailed(std::unique_ptr<InterstitialAd> entry, const sdk::ErrorInfo& error) {
  // No copy is needed: the entry is already removed and this method owns it until it returns.
  if (entry) RunAll(entry->OnAdFailedToLoad);
  Debug::Log(std::string("Rewarded interstitial ad failed to load with error code: ") + sdk::ErrorCodeName(error.code));
}

void MaxInterstitial::OnDisplayFailed(std::unique_ptr<InterstitialAd> entry, const sdk::ErrorInfo& error) {
  if (entry) RunAll(entry->OnAdFailedToDisplay);
  Debug::Log(std::string("Rewarded interstitial ad failed to display with error code: ") +
             sdk::ErrorCodeName(error.code));
}

void MaxInterstitial::OnHidden(const std::string&, std::unique_ptr<InterstitialAd> entry) {
  if (entry) RunAll(entry->OnAdClose);
  Debug::Log("Rewarded interstitial ad dismissed");
}

}  // namespace QUVKits::Mediation::Placement
