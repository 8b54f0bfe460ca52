/*
 * Takes the app from launch to its first screen, then asks for GDPR consent on top of it.
 * LaunchScene hides the pad, requests tracking transparency, sends the enter-app event and picks
 * the pad or the catalogue from one discovery state. The consent request keeps a shared flag
 * raised until the ads manager calls back.
 */
#include "app/shell/graph/MainSceneLauncher.h"

#include "app/ads/AdsConstant.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/screens/ScreenManager.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PadScene {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::TransitionOrientation;

MainSceneLauncher::MainSceneLauncher(Event::EventManager* eventManager, Screen::ScreenManager* screenManager,
                                     Event::AmplitudeSender* amplitudeSender,
                                     FeatureDiscovery::FeatureDiscoveryManager* discovery,
                                     QUVKits::AdsManager::Manager::IAdsManager* adsManager)
    : _eventManager(eventManager),
      _screenManager(screenManager),
      _amplitudeSender(amplitudeSender),
      _featureDiscoveryManager(discovery),
      _adsManager(adsManager) {
  Precondition::CheckNotNull("MainSceneLauncher", eventManager, screenManager, amplitudeSender, discovery, adsManager);
}

void MainSceneLauncher::LaunchScene() {
  _screenManager->HidePadScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  _eventManager->EnableTrackingTransparency(true, {});
  // The server-driven onboarding comes with its own feature; until then every launch takes the road of a
  // user who has finished the onboarding.
  _amplitudeSender->SendEnterAppEvent();
  // Only ToDiscover leads to the pad; both Discovered and NotToDiscover lead to the catalogue. A
  // user with nothing stored starts as ToDiscover, and so lands on the pad until that feature is
  // marked or its state is changed.
  if (_featureDiscoveryManager->GetDiscoveryState(FeatureDiscovery::Feature::IncentivePopupClosed) ==
      FeatureDiscovery::DiscoveryState::ToDiscover)
    GoToPadScreen();
  else
    GoToCatalog();
  _firstScreenDisplayed = true;
  RequestConsentGDPRIfNeeded(nullptr);
}

// The flag goes up before the ads manager is called, because a callback that ran at once would
// otherwise lower it first and leave it raised. An empty callback is allowed, and LaunchScene
// passes one.
void MainSceneLauncher::RequestConsentGDPRIfNeeded(std::function<void()> completionCallback) {
  TreskScripts::Ads::AdsConstant::SetGdrpWindowOpen(true);
  _adsManager->DisplayGdprIfNeeded([completion = std::move(completionCallback)] {
    // Lowered before the completion runs, so code there already sees the window as closed.
    TreskScripts::Ads::AdsConstant::SetGdrpWindowOpen(false);
    if (completion) completion();
  });
}

void MainSceneLauncher::GoToPadScreen() {
  _screenManager->ShowPadScreenFree(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

// Unlike the pad, the catalogue is shown together with the bottom navigation bar.
void MainSceneLauncher::GoToCatalog() {
  _screenManager->ShowNavigationBottomBar();
  _screenManager->ShowCatalogueScreen(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

// LaunchScene does not take this road, and the origin passed is None rather than LaunchScreen.
void MainSceneLauncher::GoToLessonList() {
  _screenManager->ShowLessonsListScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
}

}  // namespace TreskScripts::PadScene
