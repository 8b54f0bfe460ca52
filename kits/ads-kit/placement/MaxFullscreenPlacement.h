#pragma once
// What interstitials and rewarded videos share: one SDK listener for the format whose callbacks reach the main
// thread, the tracking of every load, impression and revenue, the analytics events of preloads and display
// attempts, and entries that live from their load request to their close or failure. `T` is the format's
// entry record; it has `PlacementId` and `IsLoaded`. Main thread.
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/placement/APlacement.h"
#include "kits/ads-kit/tracking/TrackingValue.h"

namespace QUVKits::Mediation::Placement {

template <class T>
class MaxFullscreenPlacement : public AMaxPlacement<T> {
 public:
  using Action = BaseAds::Placement::Action;

  void Setup(const BaseAds::Setting::AdsKitSetting& setting) { this->PlacementSetup(setting, _placementType); }

 protected:
  MaxFullscreenPlacement(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                         BaseAds::Wrapper::APublishersWrapper* publisherWrapper, BaseAds::EventObserver observer,
                         host::sdk::ads::AdFormat format, BaseAds::Setting::AdType adType,
                         BaseAds::Setting::AdPlacementType placementType)
      : AMaxPlacement<T>(deviceManager, publisherWrapper, std::move(observer), true),
        _adType(adType),
        _placementType(placementType) {
    namespace sdk = host::sdk::ads;
    sdk::AdListener listener;
    listener.loaded = this->OnMainThread([this](const std::string& unit, const sdk::AdInfo& info) {
      this->_publishers.AdsKitTracking->AdMediationLoaded(info, _adType);
      auto [name, entry] = this->GetAdRunningPlacementId(unit);
      if (entry) entry->IsLoaded = true;
      OnLoaded(name, entry);
    });
    // The entry goes before its handlers run, so that a failure handler that loads again makes a fresh request.
    listener.loadFailed = this->OnMainThread([this](const std::string& unit, const sdk::ErrorInfo& error) {
      this->_publishers.AdsKitTracking->AdMediationFailedToLoaded(error, _adType, unit);
      OnLoadFailed(Take(unit).second, error);
    });
    listener.displayFailed =
        this->OnMainThread([this](const std::string& unit, const sdk::ErrorInfo& error, const sdk::AdInfo&) {
          OnDisplayFailed(Take(unit).second, error);
        });
    listener.hidden = this->OnMainThread([this](const std::string& unit, const sdk::AdInfo&) {
      auto [name, entry] = Take(unit);
      OnHidden(name, std::move(entry));
    });
    listener.rewardReceived =
        this->OnMainThread([this](const std::string& unit, const sdk::Reward&, const sdk::AdInfo&) { OnReward(unit); });
    listener.displayed = this->OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
      this->_publishers.AdsKitTracking->AdMediationDisplay(info, _adType);
    });
    listener.revenuePaid = this->OnMainThread([this](const std::string&, const sdk::AdInfo& info) {
      this->_publishers.AdsKitTracking->AdMediationRevenuePaid(info, _adType);
    });
    _listener = sdk::MediationSdk::Get().AddListener(format, std::move(listener));
  }

  // "admediation_requested_v2", then the load state machine.
  void Preload(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
    RaiseEvent("admediation_requested_v2", placementName);
    this->LoadAd(placementName, std::move(adLoaded), std::move(adFailToLoad));
  }

  // An analytics event that cannot be built or raised is logged and never stops the load or display.
  void RaiseEvent(const std::string& eventType, const std::string& placementName) {
    try {
      BaseAds::Event::BaseEvent event(placementName, _adType, "MAX", this->GetPlacementId(placementName));
      this->_observer(eventType, event.GetValue());
    } catch (const std::exception& e) {
      Tools::Debugger::Debugger::LogError(e.what());
    }
  }

  bool IsPlacementLoaded(const std::string& placementName) const override {
    this->SettingOf(placementName);  // a name without setting is a programming error
    const T* entry = this->Find(placementName);
    return entry && entry->IsLoaded;
  }

  void DestroyAd(const std::string& placementName) override { this->Remove(placementName); }

  // The SDK's reports, on the main thread. `entry` is null when no entry has the ad unit any more; a failure
  // or close hands over the entry already removed.
  virtual void OnLoaded(const std::string& name, T* entry) = 0;
  virtual void OnLoadFailed(std::unique_ptr<T> entry, const host::sdk::ads::ErrorInfo& error) = 0;
  virtual void OnDisplayFailed(std::unique_ptr<T> entry, const host::sdk::ads::ErrorInfo& error) = 0;
  virtual void OnHidden(const std::string& name, std::unique_ptr<T> entry) = 0;
  virtual void OnReward(const std::string& adUnit) {}

 private:
  std::pair<std::string, std::unique_ptr<T>> Take(const std::string& adUnit) {
    auto [name, entry] = this->GetAdRunningPlacementId(adUnit);
    if (!entry) return {std::move(name), nullptr};
    auto removed = this->Remove(name);
    return {std::move(name), std::move(removed)};
  }

  BaseAds::Setting::AdType _adType;
  BaseAds::Setting::AdPlacementType _placementType;
  std::shared_ptr<void> _listener;
};

}  // namespace QUVKits::Mediation::Placement
