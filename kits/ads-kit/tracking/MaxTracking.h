#pragma once
// The ad-tracking service's client: each load, impression, paid revenue and load failure is one JSON POST,
// sent from a routine on the kit's executor. No retry, no queue, no offline storage: a failed report is only
// logged. Main thread.
#include "host/core/Routine.h"
#include "kits/ads-kit/base/APublishersWrapper.h"

#include <string>

namespace QUVKits::BaseAds::Tracking {

struct TrackingRequestData {
  // "{base_url}mediation/max/app/{app}/device-type/{device_type}/event/{event_type}"
  static const std::string EndPoint;
  // Each ends with a slash. By default both are the local services' fixed origin.
  static std::string BaseUrlProd();
  static std::string BaseUrlDev();
  static void SetBaseUrls(std::string production, std::string development);
};

class AAdsKitTracking {
 public:
  explicit AAdsKitTracking(Wrapper::APublishersWrapper& publishersWrapper) : _publishersWrapper(publishersWrapper) {}
  virtual ~AAdsKitTracking() = default;

  void SendTracking(const std::string& bodySerialize, const std::string& eventType);
  std::string UrlConstructor(const std::string& eventType) const;

 protected:
  static host::Routine AdsTrackingWebRequest(std::string url, std::string content);
  Wrapper::APublishersWrapper& _publishersWrapper;
};

class MaxTracking final : public AAdsKitTracking, public IAdsKitTracking {
 public:
  using AAdsKitTracking::AAdsKitTracking;
  void AdMediationLoaded(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) override;
  void AdMediationFailedToLoaded(const host::sdk::ads::ErrorInfo& mediationInfo, Setting::AdType adType,
                                 const std::string& adUnitID) override;
  void AdMediationDisplay(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) override;
  void AdMediationRevenuePaid(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) override;
};

}  // namespace QUVKits::BaseAds::Tracking
