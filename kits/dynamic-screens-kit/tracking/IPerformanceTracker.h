#pragma once
// Timing of configuration synchronisations and remote-asset loads, posted to the tracking services. Main thread.
#include <string>

namespace QUV::Kit::DynamicScreens::PerformanceTracking {

class IPerformanceTracker {
 public:
  enum class SynchronizationError { FetchFailed = 0, DecodingFailed = 1, InvalidConfiguration = 2 };

  virtual ~IPerformanceTracker() = default;
  // Each Try posts the started event and returns the new attempt's id; the end events of an attempt that is
  // not in progress raise InvalidOperation and post nothing.
  virtual std::string SendSynchronizationTry() = 0;
  virtual void SendSynchronizationSuccess(const std::string& attemptId) = 0;
  virtual void SendSynchronizationFailure(const std::string& attemptId, SynchronizationError error,
                                          const std::string& errorReason) = 0;
  virtual std::string SendDistantAssetLoadTry(const std::string& assetUrl, const std::string& pageContainerUuid) = 0;
  virtual void SendDistantAssetLoadSuccess(const std::string& assetUrl, const std::string& pageContainerUuid,
                                           const std::string& attemptId) = 0;
  virtual void SendDistantAssetLoadFail(const std::string& assetUrl, const std::string& failReason,
                                        const std::string& pageContainerUuid, const std::string& attemptId) = 0;
};

}  // namespace QUV::Kit::DynamicScreens::PerformanceTracking
