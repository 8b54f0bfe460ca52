#include "app/shell/rating/RatingManager.h"

#include "app/shell/rating/RatingRequestAndroid.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Rating {

using QUV::Kit::BaseKit::Utils::Precondition;

RatingManager::RatingManager(::Rating::Statistics* statistics, host::Component* host,
                             const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _statistics(statistics), _deviceManager(deviceManager) {
  Precondition::CheckNotNull(statistics);
  Precondition::CheckNotNull(host);
  Precondition::CheckNotNull(deviceManager);
  _ratingRequest = CreateRatingExtension(*host);
}

// The device build always goes through the store, whatever the platform says.
std::unique_ptr<::Rating::RatingRequest> RatingManager::CreateRatingExtension(host::Component& host) {
  return std::make_unique<::Rating::RatingRequestAndroid>(host);
}

void RatingManager::RequestReview() { _ratingRequest->RequestReview(); }

void RatingManager::DisplayReview() {
  _statistics->SetDidDisplayRatingRequestThisSession(true);
  _statistics->IncrementNumRatingRequestDisplay();
  _ratingRequest->DisplayReview();
}

}  // namespace TreskScripts::Rating
