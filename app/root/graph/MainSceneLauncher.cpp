/*
 * Runs the start of the pad scene as a chain of callbacks: LaunchScene hides the pad, then starts
 * the onboarding or enters directly. After a completed onboarding the consent comes first and the
 * pad screen opens from its completion; on a direct entry the screen opens first and the consent
 * is asked over it. The callbacks capture the launcher, so it must outlive the onboarding and the
 * consent request.
 */
#include "app/root/graph/MainSceneLauncher.h"

#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelper.h"

#include "app/ads/AdsConstant.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Log.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PadScene {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::TransitionOrientation;

// The pointers are stored without ownership, so the six services must outlive the launcher.
MainSceneLauncher::MainSceneLauncher(Event::EventManager* eventManager, Screen::ScreenManager* screenManager,
                                     Event::AmplitudeSender* amplitudeSender,
                                     FeatureDiscovery::FeatureDiscoveryManager* discovery,
                                     QUVKits::AdsManager::Manager::IAdsManager* adsManager,
                                     QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper)
    : _eventManager(eventManager),
      _screenManager(screenManager),
      _amplitudeSender(amplitudeSender),
      _featureDiscoveryManager(discovery),
      _adsManager(adsManager),
      _dynamicScreenHelper(dynamicScreenHelper) {
  Precondition::CheckNotNull("MainSceneLauncher", eventManager, screenManager, amplitudeSender, discovery, adsManager,
                             dynamicScreenHelper);
}

void MainSceneLauncher::LaunchScene() {
  _screenManager->HidePadScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  if (!ApplicationPackage::ApplicationGraph::IsCustomOnboarding()) _eventManager->EnableTrackingTransparency(true, {});
  if (_dynamicScreenHelper->ShouldDisplayOnBoarding()) {
    // The onboarding counts as the first screen from the moment its flow starts.
    _flowChanged = _dynamicScreenHelper->FlowChanged().Subscribe([this](bool started) { OnFlowChanged(started); });
    // The subscription above is made first, so a flow change raised during this call is still
    // heard. An outcome other than Completed takes the direct entry; otherwise the user would be
    // left with the pad hidden and no screen in its place.
    _dynamicScreenHelper->DisplayOnBoarding([this](QUV::Kit::DynamicScreens::PlacementOutcome outcome,
                                                   const std::string& placementKey, const std::string& packId,
                                                   const std::string& graphId) {
      if (outcome == QUV::Kit::DynamicScreens::PlacementOutcome::Completed)
        HandleOnBoardingEnd(placementKey, packId, graphId);
      else
        EnterWithoutOnBoarding();
    });
    return;
  }
  EnterWithoutOnBoarding();
}

// The screen a start shows when it has no onboarding to show, or when the one it had could not be shown.
void MainSceneLauncher::EnterWithoutOnBoarding() {
  _amplitudeSender->SendEnterAppEvent();
  // Only ToDiscover leads to the pad screen; every other state leads to the catalogue.
  if (_featureDiscoveryManager->GetDiscoveryState(FeatureDiscovery::Feature::IncentivePopupClosed) ==
      FeatureDiscovery::DiscoveryState::ToDiscover)
    GoToPadScreen();
  else
    GoToCatalog();
  _firstScreenDisplayed = true;
  // No completion is needed, since the first screen is already up and nothing waits for the
  // answer.
  RequestConsentGDPRIfNeeded(nullptr);
}

// The value is ignored: the first change of either kind counts. The reset comes last because it
// ends the very subscription whose callback is running, and later changes are then no longer
// heard.
void MainSceneLauncher::OnFlowChanged(bool) {
  _firstScreenDisplayed = true;
  _flowChanged.Reset();
}

void MainSceneLauncher::HandleOnBoardingEnd(const std::string& placementKey, const std::string& navigationPackId,
                                            const std::string& navigationGraphId) {
  _eventManager->OnboardingCompleted(placementKey, navigationPackId, navigationGraphId);
  _amplitudeSender->SendEnterAppEvent();
  RequestConsentGDPRIfNeeded([this] { GoToPadScreen(); });
}

void MainSceneLauncher::RequestConsentGDPRIfNeeded(std::function<void()> completionCallback) {
  // Raised before the call, because the callback may run at once when nothing is asked; raised
  // afterwards, the flag would then stay true.
  TreskScripts::Ads::AdsConstant::SetGdrpWindowOpen(true);
  _adsManager->DisplayGdprIfNeeded([completion = std::move(completionCallback)] {
    // Lowered before the completion, so a screen opened there already finds the consent window
    // closed.
    TreskScripts::Ads::AdsConstant::SetGdrpWindowOpen(false);
    if (completion) completion();
  });
}

void MainSceneLauncher::GoToPadScreen() {
  _screenManager->ShowPadScreenFree(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

void MainSceneLauncher::GoToCatalog() {
  // The tab bar is created hidden, so entering the catalogue has to ask for it.
  _screenManager->ShowNavigationBottomBar();
  _screenManager->ShowCatalogueScreen(ScreenNavigationEnum::LaunchScreen, TransitionOrientation::NoTransition);
}

void MainSceneLauncher::GoToLessonList() {
  _screenManager->ShowLessonsListScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
}

}  // namespace TreskScripts::PadScene
