#pragma once
// What the three placement formats share: placement names mapped to their settings and ad unit ids, one
// runtime entry per placement, and the load state machine. `T` is the format's entry record. Main thread.
#include "kits/ads-kit/base/APublishersWrapper.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace QUVKits::BaseAds::Placement {

enum class AdLoadedState { CreateAD = 0, AddCallback = 1, TriggerCallback = 2 };

using Action = std::function<void()>;

template <class T>
class APlacement {
 public:
  virtual ~APlacement() = default;
  APlacement(const APlacement&) = delete;
  APlacement& operator=(const APlacement&) = delete;

  void PlacementSetup(const Setting::AdsKitSetting& setting, Setting::AdPlacementType placementType) {
    if (!_placementMapping.empty())
      throw std::logic_error("[Ads-kit] Setup method from AdmobRewardedVideo called multiple times");
    for (const auto& placement : setting.adPlacementSetting.value_or(std::vector<Setting::AdPlacementSetting>{})) {
      if (placement.PlacementType != placementType) continue;
      if (!_placementMapping.emplace(placement.PlacementName, placement).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    placement.PlacementName);
    }
  }

  bool IsAdLoaded(const std::string& placementName) const {
    return Find(placementName) != nullptr && IsPlacementLoaded(placementName);
  }

  // The placement's ad unit id on the platform of the build.
  std::string GetPlacementId(const std::string& placementName) const {
    const auto& setting = SettingOf(placementName);
    using QUV::Kit::BaseKit::Devices::DeviceTarget;
    switch (DeviceTarget target = _deviceManager.GetDeviceTarget()) {
      case DeviceTarget::Ios:
        return setting.IosPlacementId;
      case DeviceTarget::Android:
        return setting.AndroidPlacementId;
      default:
        throw std::out_of_range(std::string("Unsupported plateform ") +
                                (target == DeviceTarget::NotSupported ? "NotSupported" : "Unknown"));
    }
  }

  AdLoadedState GetAdLoadedState(const std::string& placementName) const {
    if (!Find(placementName)) return AdLoadedState::CreateAD;
    return IsPlacementLoaded(placementName) ? AdLoadedState::TriggerCallback : AdLoadedState::AddCallback;
  }

 protected:
  APlacement(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager, Wrapper::APublishersWrapper* publishers,
             EventObserver observer = {}, bool needsObserver = false)
      : _deviceManager((QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager), *deviceManager)),
        _publishers((QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(publishers), *publishers)),
        _observer(std::move(observer)) {
    if (needsObserver) QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_observer);
  }

  virtual bool IsPlacementLoaded(const std::string& placementName) const = 0;
  // Overrides keep the callbacks they are given, so these take them by value even where the default drops them.
  // NOLINTBEGIN(performance-unnecessary-value-param)
  virtual void AddCallbackToPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {}
  virtual void DestroyAd(const std::string& placementName) = 0;
  virtual void CreateAdPlacement(const std::string& placementName, Action adLoaded, Action adFailToLoad) {}
  // NOLINTEND(performance-unnecessary-value-param)

  void LoadAd(const std::string& placementName, Action adLoaded, Action adFailToLoad) {
    Tools::Debugger::Debugger::Log("load an ad");
    switch (GetAdLoadedState(placementName)) {
      case AdLoadedState::CreateAD:
        CreateAdPlacement(placementName, std::move(adLoaded), std::move(adFailToLoad));
        break;
      case AdLoadedState::AddCallback:
        AddCallbackToPlacement(placementName, std::move(adLoaded), std::move(adFailToLoad));
        break;
      case AdLoadedState::TriggerCallback:
        TriggerAdLoadedAction(adLoaded);
        break;
    }
  }

  void ShowAdFail(const std::string& placementName, const std::function<void(bool)>& adClosed) {
    DestroyAd(placementName);
    if (adClosed) adClosed(false);
  }

  static void TriggerAdLoadedAction(const Action& adLoaded) {
    if (adLoaded) adLoaded();
  }

  const Setting::AdPlacementSetting& SettingOf(const std::string& placementName) const {
    auto it = _placementMapping.find(placementName);
    if (it == _placementMapping.end())
      throw std::out_of_range("The given key '" + placementName + "' was not present in the dictionary.");
    return it->second;
  }

  T* Find(const std::string& placementName) {
    auto it = _placementDictionary.find(placementName);
    return it == _placementDictionary.end() ? nullptr : it->second.get();
  }
  const T* Find(const std::string& placementName) const {
    auto it = _placementDictionary.find(placementName);
    return it == _placementDictionary.end() ? nullptr : it->second.get();
  }
  // The entry of an SDK callback: the first, in insertion order, with that ad unit id, and its name.
  std::pair<std::string, T*> GetAdRunningPlacementId(const std::string& adUnitId) {
    for (const auto& name : _insertionOrder) {
      auto it = _placementDictionary.find(name);
      if (it != _placementDictionary.end() && it->second->PlacementId == adUnitId) return {name, it->second.get()};
    }
    return {{}, nullptr};
  }
  T& Add(const std::string& placementName, std::unique_ptr<T> entry) {
    if (_placementDictionary.contains(placementName))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + placementName);
    _insertionOrder.push_back(placementName);
    return *(_placementDictionary[placementName] = std::move(entry));
  }
  // The entry leaves the map; the caller may still hold it for the callbacks it runs.
  std::unique_ptr<T> Remove(const std::string& placementName) {
    auto it = _placementDictionary.find(placementName);
    if (it == _placementDictionary.end()) return nullptr;
    auto entry = std::move(it->second);
    _placementDictionary.erase(it);
    std::erase(_insertionOrder, placementName);
    return entry;
  }
  // An SDK listener: it only copies its arguments and queues `handler` for the main thread, where it runs
  // while this placement still exists.
  template <class F>
  auto OnMainThread(F handler) const {
    return [alive = Alive(), handler](const auto&... args) {
      Tools::EventExecutor::ExecuteInUpdate([alive, handler, ... copies = args] {
        if (!alive.expired()) handler(copies...);
      });
    };
  }

  // For the SDK's listeners, which outlive nothing: an action queued for a placement that is gone does nothing.
  std::weak_ptr<int> Alive() const { return _alive; }

  const QUV::Kit::BaseKit::Devices::DeviceManager& _deviceManager;
  Wrapper::APublishersWrapper& _publishers;
  std::map<std::string, std::unique_ptr<T>> _placementDictionary;
  std::vector<std::string> _insertionOrder;
  std::map<std::string, Setting::AdPlacementSetting> _placementMapping;
  EventObserver _observer;

 private:
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QUVKits::BaseAds::Placement

namespace QUVKits::Mediation::Placement {

// The base of the placements over this mediation SDK.
template <class T>
using AMaxPlacement = BaseAds::Placement::APlacement<T>;

}  // namespace QUVKits::Mediation::Placement
