#include "app/shell/rating/RatingRequestAndroid.h"

#include "host/core/Log.h"
#include "host/scene/Component.h"

namespace Rating {

RatingRequestAndroid::RatingRequestAndroid(host::Component& host) : _host(&host) {
  _state->_androidNativeReviewManager = &host::sdk::InAppReview::Get();
}

void RatingRequestAndroid::RequestReview() {
  if (auto* host = _host.Get()) host->StartRoutine(RequestFlow(_state), "rating request");
}

void RatingRequestAndroid::DisplayReview() {
  if (auto* host = _host.Get()) host->StartRoutine(LaunchFlow(_state), "rating display");
}

host::Routine RatingRequestAndroid::RequestFlow(std::shared_ptr<State> state) {
  struct Answer {
    bool arrived = false;
    std::optional<host::sdk::InAppReview::ReviewInfo> info;
  };
  auto answer = std::make_shared<Answer>();
  state->_androidNativeReviewManager->RequestReviewFlow([answer](auto info, const std::string& error) {
    if (!info) host::log::Warn("The store could not prepare a review: {}", error);
    answer->info = info;
    answer->arrived = true;
  });
  co_await host::Until([answer] { return answer->arrived; });
  if (!answer->info) {
    state->_reviewReady = LoadReviewState::error;
    co_return;
  }
  state->_playReviewInfo = answer->info;
  state->_reviewReady = LoadReviewState::success;
}

host::Routine RatingRequestAndroid::LaunchFlow(std::shared_ptr<State> state) {
  co_await host::Until([state] { return state->_reviewReady != LoadReviewState::notSet; });
  // An error stays until the next request's answer replaces it.
  if (state->_reviewReady != LoadReviewState::success || !state->_playReviewInfo) co_return;
  auto info = *state->_playReviewInfo;
  auto done = std::make_shared<bool>(false);
  state->_launchFlowOperation = true;
  state->_androidNativeReviewManager->LaunchReviewFlow(info, [done](bool) { *done = true; });
  co_await host::Until([done] { return *done; });
  state->_launchFlowOperation = false;
  state->_playReviewInfo.reset();
  state->_reviewReady = LoadReviewState::notSet;
}

}  // namespace Rating
