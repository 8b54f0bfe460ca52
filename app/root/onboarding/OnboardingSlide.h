#pragma once
// The slides of the built-in first-run introduction. The introduction is dormant: nothing in the application
// starts it, and `rondix-demo onboarding` shows it. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

namespace host::ui {
class CanvasGroup;
}
namespace host {
class RectTransform;
}

namespace GorrinScripts::Onboarding {

class OnboardingSlide : public host::Component {
 public:
  host::ui::CanvasGroup* CanvasGroup = nullptr;

  virtual void Initialize() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void OnOnboardingFinished() {}
};

// A picture that slides into place, overshooting a little, when its slide shows.
class ImageSlideInSlide final : public OnboardingSlide {
 public:
  host::RectTransform* _toSlide = nullptr;
  host::Vec2 _startPosition{0, 0};
  host::Vec2 _endPosition{0, 0};
  float _slideDuration = 0.6f;
  float _delay = 0.2f;

  void Initialize() override;
  void Show() override;

  // The back-type ease-out with the given overshoot, for t in 0..1.
  static float OutBack(float t, float overshoot);
};

}  // namespace GorrinScripts::Onboarding
