/*
 * Adds a loader and a retry part to the base screen. Show and Hide run the base first and then
 * choose the parts through SetVisibilityState, while the button handler runs the callback stored
 * by the latest Show that was accepted.
 */
#include "app/shell/toast/LoadingScreen.h"

#include "host/core/Errors.h"
#include "host/scene/Node.h"

#include <stdexcept>

namespace TreskScripts::Common {

void LoadingScreen::OnCreate() {
  ScreenBehaviour::OnCreate();
  // A screen that is already visible at this point keeps its retry part as it is.
  if (retryContainer && GetCurrentVisibility() == Visibility::Hidden) retryContainer->SetActive(false);
}

void LoadingScreen::Show(ScreenNavigationEnum origin, TransitionOrientation orientation, bool displayRetry,
                         std::function<void()> retryCallback) {
  ScreenBehaviour::Show(origin, orientation);
  // Checked before anything is stored, so a rejected call leaves the earlier callback and the
  // loader parts unchanged.
  if (displayRetry && !retryCallback)
    throw host::ArgumentError("retryCallback should not be null if displayRetry is true");
  _retryCallback = std::move(retryCallback);
  SetVisibilityState(displayRetry ? LoaderState::Retry : LoaderState::Loading);
}

void LoadingScreen::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  ScreenBehaviour::Hide(destination, orientation);
  SetVisibilityState(LoaderState::Hidden);
}

void LoadingScreen::SetVisibilityState(LoaderState loaderState) {
  switch (loaderState) {
    case LoaderState::Loading:
      if (retryContainer) retryContainer->SetActive(false);
      if (loader) loader->SetActive(true);
      if (loaderAnimator) loaderAnimator->SetEnabled(true);
      return;
    case LoaderState::Retry:
      if (retryContainer) retryContainer->SetActive(true);
      if (loader) loader->SetActive(false);
      if (loaderAnimator) loaderAnimator->SetEnabled(false);
      return;
    // Stops the animator only: loader and retryContainer keep their last look until Loading or
    // Retry sets them again.
    case LoaderState::Hidden:
      if (loaderAnimator) loaderAnimator->SetEnabled(false);
      return;
  }
  // Reached only by a value outside the enum, since each case returns.
  throw std::out_of_range("loaderState");
}

void LoadingScreen::OnRetryButtonClicked() {
  if (_retryCallback) _retryCallback();
}

}  // namespace TreskScripts::Common
