#pragma once
// The bodies the ads kit writes: the tracking service's event (TrackingValue, and TrackingRevenueValue for a
// paid impression) and the analytics payload of preloads and display attempts (BaseEvent). All compact JSON.
#include "kits/ads-kit/base/APublishersWrapper.h"

#include <string>

namespace QUVKits::BaseAds::Tracking::Data {

constexpr const char* TrackingSdkVersion = "6.1.9";
constexpr int TrackingFormatVersion = 1;

// A loaded, shown or paid ad.
std::string TrackingValue(const AppTracking& app, const std::string& eventType, Setting::AdType adType,
                          const host::sdk::ads::AdInfo& info);
// The same with its revenue, for "admediation_paid".
std::string TrackingRevenueValue(const AppTracking& app, Setting::AdType adType, const host::sdk::ads::AdInfo& info);
// A load failure: the caller's ad unit id, no network name, the error's waterfall.
std::string TrackingFailureValue(const AppTracking& app, Setting::AdType adType, const host::sdk::ads::ErrorInfo& error,
                                 const std::string& adUnitId);

}  // namespace QUVKits::BaseAds::Tracking::Data

namespace QUVKits::BaseAds::Event {

struct BaseEvent {
  BaseEvent(std::string placementName, Setting::AdType adType, std::string mediationName, std::string placementId);
  // {"quv_placement","type","med_id","med_placement"}
  std::string GetValue() const;

  std::string quv_placement, type, med_id, med_placement;
};

}  // namespace QUVKits::BaseAds::Event
