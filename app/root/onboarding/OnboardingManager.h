#pragma once
// Runs the built-in introduction: three slides behind one Next button, with fades, a welcome sound, haptic
// taps and an event for each slide. Dormant in the application; whoever starts it fills the collaborators.
// Main thread.
#include "app/root/onboarding/OnboardingSlide.h"
#include "host/core/Event.h"

#include <string>
#include <vector>

namespace host::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace host::ui
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace GorrinScripts::Haptics {
class IHapticManager;
}

namespace GorrinScripts::Onboarding {

class OnboardingSound;

class OnboardingManager final : public host::Component {
 public:
  static constexpr const char* VIEW_ID = "custom_onboarding";
  static constexpr float END_DESTROY_DELAY = 2.0f;
  static constexpr const char* ACCEPT_BUTTON_KEY = "onboarding_welcome_screen_accept_button";
  static constexpr const char* CONTINUE_BUTTON_KEY = "onboarding_common_continue_button";
  static constexpr float SLIDE_ANIMATION_DURATION = 0.3f;
  static constexpr float ButtonDelay = 0.2f;  // before the tracking question, on iOS

  host::Node* _container = nullptr;
  host::ui::CanvasGroup* _canvasGroup = nullptr;
  host::ui::Button* _nextButton = nullptr;
  host::ui::Text* _nextButtonText = nullptr;
  OnboardingSound* _audioSource = nullptr;
  int _welcomeClip = -1;
  std::vector<OnboardingSlide*> _slides;

  QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager = nullptr;
  TreskScripts::Event::EventManager* _eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* _amplitudeSender = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* _localizationManager = nullptr;
  GorrinScripts::Haptics::IHapticManager* _hapticManager = nullptr;

  void ShowFirstSlide();
  void OnNextClicked();
  void OnOnboardingFinished();
  int SlideIndex() const { return _slideIndex; }

 protected:
  void OnCreate() override;

 private:
  static host::Routine Next(OnboardingManager* self);
  static host::Routine AskTracking(OnboardingManager* self);
  void AfterTracking();
  void NextSlide();
  void AnimateSlide(int index, bool in);
  void ReportSlide(int slide);
  void Haptic();

  int _slideIndex = 0;
  host::Subscription _click;
};

}  // namespace GorrinScripts::Onboarding
