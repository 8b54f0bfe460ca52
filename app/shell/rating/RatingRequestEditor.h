#pragma once
// The rating request for runs without a store: the display is a native information dialog. Main thread.
#include "app/shell/rating/RatingRequest.h"

namespace Rating {

class RatingRequestEditor final : public RatingRequest {
 public:
  void RequestReview() override {}
  void DisplayReview() override;
};

}  // namespace Rating
