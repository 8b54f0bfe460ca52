#pragma once
// One way of asking the user for a rating: prepare, then display. Main thread.
namespace Rating {

enum class LoadReviewState { success = 0, error = 1, notSet = 2 };

class RatingRequest {
 public:
  virtual ~RatingRequest() = default;
  virtual void RequestReview() = 0;
  virtual void DisplayReview() = 0;
};

}  // namespace Rating
