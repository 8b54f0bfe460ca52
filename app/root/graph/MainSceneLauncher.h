#pragma once
// Chooses the first screen of the pad scene: the pad screen for a user who has never closed the lesson
// invitation, the catalogue with its tab bar afterwards. Main thread.
#include "host/core/Event.h"

#include <functional>
#include <string>

namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::FeatureDiscovery {
class FeatureDiscoveryManager;
}
namespace QUVKits::AdsManager::Manager {
class IAdsManager;
}

namespace QUV::GlobalOffer {
class DynamicScreenHelper;
}

namespace TreskScripts::PadScene {

class MainSceneLauncher {
 public:
  // None may be null.
  MainSceneLauncher(Event::EventManager* eventManager, Screen::ScreenManager* screenManager,
                    Event::AmplitudeSender* amplitudeSender, FeatureDiscovery::FeatureDiscoveryManager* discovery,
                    QUVKits::AdsManager::Manager::IAdsManager* adsManager,
                    QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper);

  void LaunchScene();
  void GoToPadScreen();
  void GoToCatalog();
  void GoToLessonList();
  // The ads consent, asked over the first screen when the rules apply; the completion (optional) runs when
  // the user has answered or nothing was asked.
  void RequestConsentGDPRIfNeeded(std::function<void()> completionCallback);
  bool firstScreenDisplayed() const { return _firstScreenDisplayed; }

 private:
  void EnterWithoutOnBoarding();
  // The onboarding's end: its events, the consent, then the pad screen.
  void HandleOnBoardingEnd(const std::string& placementKey, const std::string& navigationPackId,
                           const std::string& navigationGraphId);
  void OnFlowChanged(bool started);

  Event::EventManager* _eventManager;
  Screen::ScreenManager* _screenManager;
  Event::AmplitudeSender* _amplitudeSender;
  FeatureDiscovery::FeatureDiscoveryManager* _featureDiscoveryManager;
  QUVKits::AdsManager::Manager::IAdsManager* _adsManager;
  QUV::GlobalOffer::DynamicScreenHelper* _dynamicScreenHelper;
  host::Subscription _flowChanged;
  bool _firstScreenDisplayed = false;
};

}  // namespace TreskScripts::PadScene
