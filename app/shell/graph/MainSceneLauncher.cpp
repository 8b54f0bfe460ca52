#include "app/shell/graph/MainSceneLauncher.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/screens/ScreenManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PadScene {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::TransitionOrientation;

MainSceneLauncher::MainSceneLauncher(Event::EventManager* eventManager, Screen::ScreenManager* screenManager,
                                     Event::AmplitudeSender* amplitudeSender,
                                     FeatureDiscovery::FeatureDiscoveryManager* discovery)
    : _eventManager(eventManager),
      _screenManager(screenManager),
      _amplitudeSender(amplitudeSender),
      _featureDiscoveryManager(discovery) {
  Precondition::CheckNotNull("MainSceneLauncher", eventManager, screenManager, amplitudeSender, discovery);
}

void MainSceneLauncher::LaunchScene() {
  _screenManager->HidePadScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  _eventManager->EnableTrackingTransparency(true, {});
  // The server-driven onboarding and the ads consent come with their own features; until then every launch
  // takes the road of a user who has finished the onboarding.
  _amplitudeSender->SendEnterAppEvent();
  if (_featureDiscoveryManager->GetDiscoveryState(FeatureDiscovery::Feature::IncentivePopupClosed) ==
      FeatureDiscovery::DiscoveryState::ToDiscover)
    GoToPadScreen();
  else
    GoToCatalog();
  _firstScreenDisplayed = true;
}

void MainSceneLauncher::GoToPadScreen() {
  _screenManager->ShowPadScreenFree(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

void MainSceneLauncher::GoToCatalog() {
  _screenManager->ShowNavigationBottomBar();
  _screenManager->ShowCatalogueScreen(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

void MainSceneLauncher::GoToLessonList() {
  _screenManager->ShowLessonsListScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
}

}  // namespace TreskScripts::PadScene
