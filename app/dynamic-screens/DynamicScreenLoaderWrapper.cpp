/*
 * Turns the kit's loader states into calls on the one loading screen, and turns that screen's
 * retry callback back into the kit's retry event.
 */
#include "app/dynamic-screens/DynamicScreenLoaderWrapper.h"

#include "app/shell/screens/ScreenManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <stdexcept>

namespace TreskScripts::DynamicScreen {

using QUV::Kit::DynamicScreens::LoaderState;
using Orientation = Screen::ScreenBehaviour::TransitionOrientation;

DynamicScreenLoaderWrapper::DynamicScreenLoaderWrapper(Screen::ScreenManager* screenManager)
    : _screenManager(screenManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(screenManager);
}

void DynamicScreenLoaderWrapper::SetVisibilityState(LoaderState loaderState,
                                                    QUV::Kit::DynamicScreens::LoaderEvents::LoaderOrigin) {
  switch (loaderState) {
    case LoaderState::Hidden:
      _screenManager->HideLoadingScreen(Screen::ScreenNavigationEnum::None, Orientation::NoTransition);
      return;
    case LoaderState::Loading:
      _screenManager->ShowLoadingScreen(Screen::ScreenNavigationEnum::None, Orientation::NoTransition, false, {});
      return;
    case LoaderState::Retry:
      // Only this state passes true and a callback. The loading screen can outlive the wrapper, so
      // the callback goes through host::Guard.
      _screenManager->ShowLoadingScreen(Screen::ScreenNavigationEnum::None, Orientation::NoTransition, true,
                                        host::Guard(this, [this] { _onRetryClicked.Raise(); }));
      return;
  }
  // Each case above returns, so only a value cast from outside the enum gets here. Without a
  // default label, a compiler can warn about a state that has no case.
  throw std::out_of_range("loaderState");
}

}  // namespace TreskScripts::DynamicScreen
