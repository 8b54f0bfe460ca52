#pragma once
// The rating request through the store's in-app review flow. Both steps are routines of the host component:
// a display waits for the preparation's answer, and a flow is launched at most once. Main thread.
#include "app/shell/rating/RatingRequest.h"
#include "host/core/Routine.h"
#include "host/scene/Ref.h"
#include "host/sdk/InAppReview.h"

#include <memory>
#include <optional>

namespace host {
class Component;
}

namespace Rating {

class RatingRequestAndroid final : public RatingRequest {
 public:
  // The routines run on `host` and stop with it.
  explicit RatingRequestAndroid(host::Component& host);

  void RequestReview() override;
  void DisplayReview() override;

  LoadReviewState ReviewReady() const { return _state->_reviewReady; }

  // What the routines share; it outlives this object while one of them still runs.
  struct State {
    host::sdk::InAppReview* _androidNativeReviewManager = nullptr;
    std::optional<host::sdk::InAppReview::ReviewInfo> _playReviewInfo;
    bool _launchFlowOperation = false;  // a launch is under way
    LoadReviewState _reviewReady = LoadReviewState::notSet;
  };

 private:
  static host::Routine RequestFlow(std::shared_ptr<State> state);
  static host::Routine LaunchFlow(std::shared_ptr<State> state);

  host::Ref<host::Component> _host;
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Rating
