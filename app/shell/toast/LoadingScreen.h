#pragma once
// The in-app loading screen: covers the interface while a pack downloads or a recording is encoded, with an
// optional retry state. Main thread.
#include "app/shell/screens/ScreenBehaviour.h"

#include <functional>

namespace TreskScripts::Common {

enum class LoaderState { Hidden = 0, Loading = 1, Retry = 2 };

class LoadingScreen final : public Screen::ScreenBehaviour {
 public:
  LoadingScreen() { _screenName = ScreenNavigationEnum::LoadingScreen; }

  using ScreenBehaviour::Show;
  // Retry without a callback raises ArgumentError, after the show itself has run.
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation, bool displayRetry,
            std::function<void()> retryCallback);
  void Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void SetVisibilityState(LoaderState loaderState);
  void OnRetryButtonClicked();

  // Set by the template.
  host::Node* loader = nullptr;
  host::Node* retryContainer = nullptr;
  host::Component* loaderAnimator = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::function<void()> _retryCallback;
};

}  // namespace TreskScripts::Common
