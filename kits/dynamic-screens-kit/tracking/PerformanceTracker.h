#pragma once
// Posts a started and an ended timing event for every configuration synchronisation and remote-asset load to
// the tracking services, apart from the analytics pipeline. Fire and forget. Main thread.
#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens {
class IConfigurationParser;
struct ApplicationData;
}  // namespace QUV::Kit::DynamicScreens

namespace QUV::Kit::DynamicScreens::PerformanceTracking {

// Base addresses of the two services, without their paths.
struct TrackingHosts {
  std::string dynamicScreenApi;  // gets "/performance-tracking"
  std::string assetEvents;       // gets "/event"
};

// The wire text; std::out_of_range for a value outside the enum.
std::string FormatSyncErrorType(IPerformanceTracker::SynchronizationError error);

class PerformanceTracker final : public IPerformanceTracker {
 public:
  enum class EventKind { Configuration, DistantAsset };

  // The parser and the application data must outlive the tracker. `development` picks the development hosts.
  PerformanceTracker(IConfigurationParser* configurationParser, const ApplicationData* applicationData,
                     std::string displayerModuleVersion, std::string appToken, const TrackingHosts& production,
                     const TrackingHosts& developmentHosts, bool development);

  std::string SendSynchronizationTry() override;
  void SendSynchronizationSuccess(const std::string& attemptId) override;
  void SendSynchronizationFailure(const std::string& attemptId, SynchronizationError error,
                                  const std::string& errorReason) override;
  std::string SendDistantAssetLoadTry(const std::string& assetUrl, const std::string& pageContainerUuid) override;
  void SendDistantAssetLoadSuccess(const std::string& assetUrl, const std::string& pageContainerUuid,
                                   const std::string& attemptId) override;
  void SendDistantAssetLoadFail(const std::string& assetUrl, const std::string& failReason,
                                const std::string& pageContainerUuid, const std::string& attemptId) override;

  // The event object for one kind, as posted (inside a one-element array).
  std::string GetBodyForSynchronizationEvent(const std::string& attemptId, const char* eventType, int64_t elapsed,
                                             std::optional<SynchronizationError> error,
                                             const std::optional<std::string>& errorReason) const;
  std::string GetBodyForDistantAssetEvent(const std::string& attemptId, const char* eventType,
                                          const std::string& assetUrl, const std::string& pageContainerUuid,
                                          std::optional<int64_t> elapsed,
                                          const std::optional<std::string>& errorReason) const;
  const std::string& GetPerformanceTrackingUrl(EventKind kind) const;
  // Whole seconds since 1970 of the local wall clock, without time-zone conversion.
  static int64_t ReadLocalTime();

 private:
  std::string MarkAttemptStart();
  // Whole milliseconds since the start; InvalidOperation for an attempt not in progress.
  int64_t MarkAttemptStop(const std::string& attemptId);
  void SendRequest(const std::string& body, EventKind kind) const;
  // The keys every event starts with.
  Utils::JsonMap GetCommonEventBody(const std::string& attemptId, const char* eventType, int formatVersion) const;

  IConfigurationParser* _configurationParser;
  const ApplicationData* _applicationData;
  std::string _displayerModuleVersion;
  std::string _appToken;
  std::string _trackingUrl;
  std::string _assetTrackingUrl;
  std::map<std::string, double, std::less<>> _attemptsStarts;  // seconds on the host's monotonic clock
};

}  // namespace QUV::Kit::DynamicScreens::PerformanceTracking
