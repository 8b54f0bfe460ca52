#pragma once
// Prepares and shows the store's rating request, and counts each display, whether or not the store really
// showed its dialog. Callers ask RatingRules first. Main thread.
#include "app/shell/rating/RatingRequest.h"
#include "app/shell/rating/Statistics.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <memory>

namespace host {
class Component;
}

namespace TreskScripts::Rating {

class RatingManagerInterface {
 public:
  virtual ~RatingManagerInterface() = default;
  virtual void RequestReview() = 0;
  virtual void DisplayReview() = 0;
};

class RatingManager final : public RatingManagerInterface {
 public:
  // None may be null. The store's routines run on `host`; the statistics and the device manager must
  // outlive this manager.
  RatingManager(::Rating::Statistics* statistics, host::Component* host,
                const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);

  void RequestReview() override;
  void DisplayReview() override;

 private:
  static std::unique_ptr<::Rating::RatingRequest> CreateRatingExtension(host::Component& host);

  ::Rating::Statistics* _statistics;
  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager;
  std::unique_ptr<::Rating::RatingRequest> _ratingRequest;
};

}  // namespace TreskScripts::Rating
