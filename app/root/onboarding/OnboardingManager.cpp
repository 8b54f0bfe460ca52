/*
 * Drives the introduction as a small state machine over _slideIndex, advanced by the Next button.
 * A click starts the Next routine, which disables the button and picks the step for the current
 * index; NextSlide then swaps slides, and the end of the new slide's fade enables the button
 * again. Slides are hidden and initialized in OnCreate, and ShowFirstSlide must follow before a
 * click can arrive.
 */
#include "app/root/onboarding/OnboardingManager.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/root/onboarding/OnboardingSound.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/Tween.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "kits/localization-kit/TranslatableElement.h"

#include <fmt/format.h>

#include <stdexcept>

namespace GorrinScripts::Onboarding {

namespace {

using Slide = TreskScripts::Event::EventEnums::CustomOnboardingSlide;

}  // namespace

void OnboardingManager::OnCreate() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_nextButton) {
    _click = _nextButton->OnClick().Subscribe(host::Guard(this, [this] { OnNextClicked(); }));
    _nextButton->SetInteractable(false);
  }
  // Each slide is made transparent and inactive before its Initialize, so nothing shows until
  // ShowFirstSlide, and every slide is set up before its first Show.
  for (OnboardingSlide* slide : _slides) {
    if (slide->CanvasGroup) slide->CanvasGroup->SetAlpha(0);
    slide->GetNode().SetActive(false);
    slide->Initialize();
  }
}

void OnboardingManager::ShowFirstSlide() {
  if (_slides.empty()) return;
  OnboardingSlide* first = _slides[0];
  first->GetNode().SetActive(true);
  if (first->CanvasGroup) {
    first->CanvasGroup->SetAlpha(0.1f);
    host::ui::tween::Fade(*first->CanvasGroup, 1, SLIDE_ANIMATION_DURATION)->SetTarget(*first);
  }
  // The first slide's own entrance waits for the whole canvas to fade in, as it would otherwise
  // play while still barely visible. Without a canvas group it starts at once.
  auto show = host::Guard(this, [first] { first->Show(); });
  if (_canvasGroup)
    host::ui::tween::Fade(*_canvasGroup, 1, SLIDE_ANIMATION_DURATION)->SetTarget(*this).OnComplete(show);
  else
    show();
  ReportSlide(static_cast<int>(Slide::WelcomeScreen));
  if (_audioSource && _welcomeClip >= 0) _audioSource->PlayOnce(_welcomeClip);
  if (_nextButton) _nextButton->SetInteractable(true);
}

void OnboardingManager::OnNextClicked() { StartRoutine(Next(this), "OnboardingNext"); }

host::Routine OnboardingManager::Next(OnboardingManager* self) {
  // Disabled before the first wait, so a second click cannot start another step while the tracking
  // question or a fade is under way.
  if (self->_nextButton) self->_nextButton->SetInteractable(false);
  switch (self->_slideIndex) {
    case 0:
      co_await AskTracking(self);
      break;
    case 1:
      self->Haptic();
      self->NextSlide();
      self->ReportSlide(static_cast<int>(Slide::ExclusiveContent));
      break;
    case 2:
      self->Haptic();
      // The last slide is only told to hide, which for the genre slide sends the picks. The index
      // stays at 2, no fade runs, and the button stays disabled.
      self->_slides[self->_slideIndex]->Hide();
      break;
    default:
      throw std::out_of_range(fmt::format("Unhandled slide index {0}", self->_slideIndex));
  }
}

host::Routine OnboardingManager::AskTracking(OnboardingManager* self) {
  self->Haptic();
  const bool ios =
      self->_deviceManager && self->_deviceManager->GetDeviceTarget() == QUV::Kit::BaseKit::Devices::DeviceTarget::Ios;
  if (ios) co_await host::Seconds(ButtonDelay);
  // The answer is ignored: the introduction moves on whether tracking was allowed or not. Without
  // an event manager the question is skipped.
  auto after = host::Guard(self, [self](auto) { self->AfterTracking(); });
  if (self->_eventManager)
    self->_eventManager->EnableTrackingTransparency(true, after);
  else
    self->AfterTracking();
}

void OnboardingManager::AfterTracking() {
  if (_nextButtonText && _localizationManager)
    _nextButtonText->SetText(
        QUV::Kit::LocalizationKit::ToUpperForDevice(_localizationManager->GetLocalizedValue(CONTINUE_BUTTON_KEY)));
  NextSlide();
  ReportSlide(static_cast<int>(Slide::CategorySelection));
  if (_audioSource) _audioSource->StartMusic();
}

// Both fades are started together, but the incoming one is delayed by the length of the outgoing
// one. With 0.3 s each, the old slide is gone at 0.3 s, and the new one is opaque and the button
// enabled at 0.6 s. Show runs straight away, after AnimateSlide has activated the node and checked
// the index.
void OnboardingManager::NextSlide() {
  _slides[_slideIndex]->Hide();
  AnimateSlide(_slideIndex, false);
  ++_slideIndex;
  AnimateSlide(_slideIndex, true);
  _slides[_slideIndex]->Show();
}

void OnboardingManager::AnimateSlide(int index, bool in) {
  if (index < 0 || index >= static_cast<int>(_slides.size()))
    throw std::out_of_range(
        fmt::format("Trying to animate slide {0}, but there is {1} slides.", index, _slides.size()));
  OnboardingSlide* slide = _slides[index];
  host::ui::CanvasGroup* group = slide->CanvasGroup;
  if (in) {
    slide->GetNode().SetActive(true);
    auto ready = host::Guard(this, [this] {
      if (_nextButton) _nextButton->SetInteractable(true);
    });
    if (!group) return ready();
    group->SetAlpha(0);
    host::ui::tween::Fade(*group, 1, SLIDE_ANIMATION_DURATION)
        ->SetDelay(SLIDE_ANIMATION_DURATION)
        .SetTarget(*slide)
        .OnComplete(ready);
  } else {
    // The node is deactivated only once the fade is over; doing it earlier would cut the slide off
    // at full opacity.
    auto gone = host::Guard(slide, [slide] { slide->GetNode().SetActive(false); });
    if (!group) return gone();
    group->SetAlpha(1);
    host::ui::tween::Fade(*group, 0, SLIDE_ANIMATION_DURATION)->SetTarget(*slide).OnComplete(gone);
  }
}

void OnboardingManager::OnOnboardingFinished() {
  for (OnboardingSlide* slide : _slides) slide->OnOnboardingFinished();
  if (_audioSource) _audioSource->FadeOut(1);
  host::Node* container = _container;
  host::Node* self = &GetNode();
  // The 2 s delay leaves room for the 1 s sound fade before the nodes go. The container may be
  // this very node, so the comparison keeps it from being destroyed twice.
  host::ui::tween::DelayedCall(END_DESTROY_DELAY, host::Guard(this, [container, self] {
                                 if (container && container != self) container->Destroy();
                                 self->Destroy();
                               }));
}

// Takes an int so that the header need not know the event enum. Either sender may be absent.
void OnboardingManager::ReportSlide(int slide) {
  const auto value = static_cast<Slide>(slide);
  if (_eventManager) _eventManager->SendCustomOnboardingSlideDisplayed(value);
  if (_amplitudeSender) _amplitudeSender->SendCustomOnboardingSlideDisplayed(value);
}

void OnboardingManager::Haptic() {
  if (_hapticManager) _hapticManager->Play(GorrinScripts::Haptics::HapticPreset::MediumImpact);
}

}  // namespace GorrinScripts::Onboarding
