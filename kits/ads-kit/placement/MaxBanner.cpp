/*
 * Turns display requests for banner placements into calls on the mediation SDK and keeps an entry
 * per placement name. The listener added by the constructor brings SDK reports to the main thread,
 * where the ad unit is mapped back to its entry. Requests and reports meet in `WantToDisplay` and
 * `IsLoaded`: a request made during a load leaves its wish there, and the stored load callback
 * shows the banner later.
 */
#include "kits/ads-kit/placement/MaxBanner.h"

namespace QUVKits::Mediation::Placement {
namespace {

using BaseAds::Setting::AdType;
using Debug = Tools::Debugger::Debugger;
namespace sdk = host::sdk::ads;

}  // namespace

MaxBanner::MaxBanner(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                     BaseAds::Wrapper::APublishersWrapper* publisherWrapper)
    : APlacement(deviceManager, publisherWrapper) {
  sdk::AdListener listener;
  listener.loaded = OnMainThread([this](const std::string& unit, const sdk::AdInfo& info) { OnLoaded(unit, info); });
  listener.loadFailed =
      OnMainThread([this](const std::string& unit, const sdk::ErrorInfo& error) { OnLoadFailed(unit, error); });
  // Revenue is tracked from the report alone, without an entry lookup, so it still counts after
  // the banner is destroyed.
  listener.revenuePaid = OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
    _publishers.AdsKitTracking->AdMediationRevenuePaid(info, AdType::BANNER);
  });
  _listener = sdk::MediationSdk::Get().AddListener(sdk::AdFormat::Banner, std::move(listener));
}

void MaxBanner::Setup(const BaseAds::Setting::AdsKitSetting& setting) {
  PlacementSetup(setting, BaseAds::Setting::AdPlacementType::Banner);
}

sdk::BannerPosition MaxBanner::ToSdkPosition(BaseAds::Setting::BannerPosition position) {
  using P = BaseAds::Setting::BannerPosition;
  // There is no default case: a value outside the listed ones, such as a bad integer cast, reaches
  // the throw.
  switch (position) {
    case P::Top:
      return sdk::BannerPosition::TopCenter;
    case P::Bottom:
      return sdk::BannerPosition::BottomCenter;
    case P::TopLeft:
      return sdk::BannerPosition::TopLeft;
    case P::TopRight:
      return sdk::BannerPosition::TopRight;
    case P::BottomLeft:
      return sdk::BannerPosition::BottomLeft;
    case P::BottomRight:
      return sdk::BannerPosition::BottomRight;
    case P::Center:
      return sdk::BannerPosition::Centered;
  }
  throw std::out_of_range("bannerPosition");
}

// Reports the wish, not the load state: true while a requested banner is still loading, false once
// hidden or for an unknown name.
bool MaxBanner::IsBannerDisplayed(const std::string& placementName) const {
  const Banner* entry = Find(placementName);
  return entry && entry->WantToDisplay;
}

void MaxBanner::DisplayBanner(const std::string& placementName) {
  Banner* entry = Find(placementName);
  // A banner still loading is ignored and its wish is not recorded, unlike in the overload below.
  // The editor skips the load check.
  if (!entry || !(entry->IsLoaded || _deviceManager.IsEditor())) return;
  entry->WantToDisplay = true;
  sdk::MediationSdk::Get().ShowBanner(entry->PlacementId);
  Debug::Log(placementName + " Banner is display");
}

void MaxBanner::DisplayBanner(const std::string& placementName, BaseAds::Setting::BannerSetting setting,
                              Action adLoaded) {
  if (Banner* entry = Find(placementName)) {
    // Set before the load check, so that the callback stored below finds the wish when the load
    // ends.
    entry->WantToDisplay = true;
    if (entry->IsLoaded || _deviceManager.IsEditor()) {
      DisplayBanner(placementName);
      if (adLoaded) adLoaded();
    } else {
      Debug::Log(placementName + " Banner is loading");
      // Replaces the callbacks of an earlier request: of two calls made during one load, only the
      // second `adLoaded` runs.
      AddCallbackToPlacement(placementName, std::move(adLoaded), nullptr);
    }
    return;
  }
  auto created = std::make_unique<Banner>();
  created->PlacementId = GetPlacementId(placementName);
  // The entry and its callbacks are in place before the SDK creates the banner, so a load report
  // can find them.
  std::string unit = Add(placementName, std::move(created)).PlacementId;
  AddCallbackToPlacement(placementName, std::move(adLoaded), nullptr);
  auto& mediation = sdk::MediationSdk::Get();
  mediation.CreateBanner(unit, ToSdkPosition(setting.BannerPosition));
  const auto& c = setting.BannerBgColor;
  mediation.SetBannerBackgroundColor(unit, {c.r, c.g, c.b, c.a});
  mediation.ShowBanner(unit);
  Find(placementName)->WantToDisplay = true;
  Debug::Log("Create Banner " + placementName);
}

void MaxBanner::HideBanner(const std::string& placementName) {
  Banner* entry = Find(placementName);
  if (!entry || !entry->WantToDisplay) return;
  sdk::MediationSdk::Get().HideBanner(entry->PlacementId);
  // Clearing the wish also keeps a later load report from showing the banner again.
  entry->WantToDisplay = false;
  Debug::Log(placementName + " Banner is Hide");
}

void MaxBanner::DestroyBanner(const std::string& placementName) {
  Banner* entry = Find(placementName);
  // A banner that has not loaded yet is left alone, with its entry and wish.
  if (entry && entry->IsLoaded) DestroyAd(placementName);
}

bool MaxBanner::IsPlacementLoaded(const std::string& placementName) const {
  const Banner* entry = Find(placementName);
  return entry && entry->IsLoaded;
}

// The load callback shows the banner when it is wanted, reports the impression, then tells the caller.
void MaxBanner::AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
  Banner* entry = Find(placementName);
  if (!entry) return;
  entry->AdFailToLoad = std::move(adFailToLoad);
  entry->AdLoaded = [this, placementName, adLoaded = std::move(adLoaded)](const sdk::AdInfo& info) {
    Debug::Log(placementName + "Banner has load");
    // The wish is read when the load ends, not when the callback is stored: a banner hidden during
    // its load stays hidden, yet `adLoaded` still runs.
    Banner* banner = Find(placementName);
    if (banner && banner->WantToDisplay) {
      DisplayBanner(placementName);
      _publishers.AdsKitTracking->AdMediationDisplay(info, AdType::BANNER);
    }
    if (adLoaded) adLoaded();
  };
}

void MaxBanner::DestroyAd(const std::string& placementName) {
  Banner* entry = Find(placementName);
  if (!entry) return;
  // The ad unit is read from the entry, so this call must come before `Remove`.
  sdk::MediationSdk::Get().DestroyBanner(entry->PlacementId);
  Remove(placementName);
  Debug::Log(placementName + " has been destroy");
}

void MaxBanner::OnLoaded(const std::string& adUnit, const sdk::AdInfo& info) {
  Debug::Log("Banner has finish to load");
  auto [name, entry] = GetAdRunningPlacementId(adUnit);
  // Must precede the callback, which calls `DisplayBanner`; outside the editor that returns early
  // for a banner not marked as loaded.
  if (entry) entry->IsLoaded = true;
  _publishers.AdsKitTracking->AdMediationLoaded(info, AdType::BANNER);
  if (entry && entry->AdLoaded) {
    auto loaded = entry->AdLoaded;  // the callback may replace itself
    loaded(info);
  }
}

void MaxBanner::OnLoadFailed(const std::string& adUnit, const sdk::ErrorInfo& error) {
  _publishers.AdsKitTracking->AdMediationFailedToLoaded(error, AdType::BANNER, adUnit);
  Debug::Log("Banner has failed to load");
  // The entry and its flags survive a failure, so a later load report can still show the banner.
  if (auto [name, entry] = GetAdRunningPlacementId(adUnit); entry && entry->AdFailToLoad) entry->AdFailToLoad();
}

}  // namespace QUVKits::Mediation::Placement
