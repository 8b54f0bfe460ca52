/*
 * Moves a picture from its start to its end position along a curve that runs past the end and
 * settles back. Initialize parks it at the start, so it does not sit at its destination during the
 * delay.
 */
#include "app/root/onboarding/OnboardingSlide.h"

#include "host/scene/RectTransform.h"
#include "host/ui/Tween.h"

namespace GorrinScripts::Onboarding {

namespace {
constexpr float Overshoot = 1.2f;
}

// Gives 0 at t = 0 and 1 at t = 1. With overshoot 1.2, t = 0.7 gives 1 + 0.09 * 0.54, about 1.049,
// so the picture is then some 5% past its end.
float ImageSlideInSlide::OutBack(float t, float overshoot) {
  const float u = t - 1;
  return 1 + u * u * ((overshoot + 1) * u + overshoot);
}

void ImageSlideInSlide::Initialize() {
  if (_toSlide) _toSlide->SetAnchoredPosition(_startPosition);
}

void ImageSlideInSlide::Show() {
  if (!_toSlide) return;
  host::RectTransform* rect = _toSlide;
  const host::Vec2 from = _startPosition, to = _endPosition;
  auto tween =
      host::ui::tween::To([] { return 0.0f; },
                          [rect, from, to](float t) {
                            const float k = OutBack(t, Overshoot);
                            rect->SetAnchoredPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
                          },
                          1.0f, _slideDuration);
  // Linear, because OutBack already shapes the motion; another ease would bend it twice.
  tween->SetEase(host::ui::Ease::Linear).SetDelay(_delay).SetTarget(*this);
}

}  // namespace GorrinScripts::Onboarding
