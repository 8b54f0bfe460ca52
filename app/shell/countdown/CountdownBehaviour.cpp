/*
 * Shows and hides the countdown overlay and runs its two animations as frame-driven routines.
 * Showing it starts the number's pulse and has the clone behaviour build copies of the listen icon
 * and fill a gauge over them. Hiding it goes the other way: it cancels the presenter's count, then
 * the gauge, whose end destroys the copies. The hide can come from the presenter when its count
 * runs out or from a tap on the copied button, so both cancel calls must be harmless when nothing
 * is running.
 */
#include "app/shell/countdown/CountdownBehaviour.h"

#include "app/shell/widgets/CopyInPlace.h"
#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace TreskScripts::Common {

using QUV::Kit::BaseKit::Utils::Precondition;

void CountdownBehaviour::OnStart() { Precondition::CheckNotNull("CountdownBehaviour", _text, _canvasGroup); }

void CountdownBehaviour::DisplayUI(bool visible) {
  if (_countdownScreen) _countdownScreen->SetActive(visible);
  _canvasGroup->SetInteractable(visible);
  _canvasGroup->SetBlocksRaycasts(visible);
  if (visible) {
    _canvasGroup->SetAlpha(1);
    if (_pulse) StopRoutine(*_pulse);
    _pulse = StartRoutine(Pulse(this, PulseSeconds, PulseNumbers), "CountdownPulse");
    // A gauge that is still running is cancelled inside CloneIcon, so showing the overlay twice
    // leaves one set of copies.
    if (_countdownCloneListenIconBehaviour) _countdownCloneListenIconBehaviour->CloneIcon();
  } else {
    // After a tap this stops the running count. When the count ended by itself, the presenter has
    // already dropped its job and the call does nothing.
    if (presenter) presenter->CancelCountdown();
    if (_countdownCloneListenIconBehaviour) _countdownCloneListenIconBehaviour->CancelCountdown();
    _canvasGroup->SetAlpha(0);
  }
}

void CountdownBehaviour::DisplayText(const std::string& text) { _text->SetText(text); }

host::Routine CountdownBehaviour::Pulse(CountdownBehaviour* self, double time, int numbers) {
  host::RectTransform& rect = self->_text->GetNode().Rect();
  const host::Vec2 rest = rect.localScale();
  const host::Vec2 target{PulseScale, PulseScale};
  for (int n = 0; n < numbers; ++n) {
    double elapsed = 0;
    for (;;) {
      float t = static_cast<float>(std::clamp(elapsed / time, 0.0, 1.0));
      rect.SetLocalScale(rest + (target - rest) * t);
      // Tested after the scale is set, so the last pass, with t clamped to 1, still shows the full
      // size.
      if (elapsed > time) break;
      co_await host::NextFrame();
      elapsed += host::Host::Current().Time().deltaTime;
    }
    // Growth and hold take 0.95 s plus frame rounding, just under the second each number stays up.
    co_await host::Seconds(PulseHoldSeconds);
    rect.SetLocalScale(rest);
  }
}

void CountdownCloneListenIconBehaviour::CloneIcon() {
  Precondition::CheckNotNull("CountdownCloneListenIconBehaviour", _parent, _parentCountdown);
  // The old copies must go before the references to them are overwritten below.
  if (_gaugeRoutine) CancelCountdown();
  Utils::MoveOnto(*_parentCountdown, *_parent);
  // A template field left null gives a null copy, which the code below tests for before using it.
  auto copy = [this](host::Node* original) -> host::Node* {
    return original ? &Utils::CopyInPlace(*original, *_parentCountdown) : nullptr;
  };
  host::Node* circle = copy(_circleBackground);
  host::Node* gauge = copy(_slider ? &_slider->GetNode() : nullptr);
  host::Node* icon = copy(_iconListenSprite);
  host::Node* button = copy(_button);
  _circleBackgroundCopy = circle ? host::Ref<host::Node>(*circle) : host::Ref<host::Node>();
  _gaugeObjectCopy = gauge ? host::Ref<host::Node>(*gauge) : host::Ref<host::Node>();
  _listenGaugeCopy = icon ? host::Ref<host::Node>(*icon) : host::Ref<host::Node>();
  _listenIconCopy = button ? host::Ref<host::Node>(*button) : host::Ref<host::Node>();
  _gaugeCopy = gauge ? gauge->GetComponent<host::ui::Slider>() : nullptr;
  if (circle) circle->SetActive(true);
  if (button) {
    button->SetActive(true);
    // A copied button does not keep its listeners; give the copy one if the copy came without any.
    auto* b = button->GetComponent<host::ui::Button>();
    if (!b) b = &button->AddComponent<host::ui::Button>();
    _copyClick = b->OnClick().Subscribe(host::Guard(this, [this] {
      if (_countdownBehaviour) _countdownBehaviour->DisplayUI(false);
    }));
  }
  _gaugeRoutine = StartRoutine(Gauge(this, GaugeSeconds), "CountdownGauge");
}

// Fills the copied slider by elapsed time, so 1.5 s of 3 gives 0.5, and removes the copies when
// the time is up.
host::Routine CountdownCloneListenIconBehaviour::Gauge(CountdownCloneListenIconBehaviour* self, double seconds) {
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await host::NextFrame();
    elapsed += host::Host::Current().Time().deltaTime;
    // The slider is a plain pointer, so the reference to its node is tested along with it.
    if (self->_gaugeCopy && self->_gaugeObjectCopy)
      self->_gaugeCopy->SetNormalizedValue(static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0)));
  }
  // Emptied first, so GaugeRunning answers false and a later CancelCountdown has no finished
  // routine to stop.
  self->_gaugeRoutine.reset();
  self->HandleCountdownEnd();
}

void CountdownCloneListenIconBehaviour::CancelCountdown() {
  if (!_gaugeRoutine) return;
  StopRoutine(*std::exchange(_gaugeRoutine, std::nullopt));
  HandleCountdownEnd();
}

// Shared by the gauge's natural end and CancelCountdown. It leaves the references empty, ready for
// the next CloneIcon.
void CountdownCloneListenIconBehaviour::HandleCountdownEnd() {
  _copyClick.Reset();
  // The slider belongs to the gauge copy destroyed below, so the pointer is dropped with it.
  _gaugeCopy = nullptr;
  if (_gaugeObjectCopy) _gaugeObjectCopy->SetActive(false);
  for (auto* ref : {&_gaugeObjectCopy, &_circleBackgroundCopy, &_listenGaugeCopy, &_listenIconCopy}) {
    if (*ref) (*ref)->Destroy();
    *ref = {};
  }
}

}  // namespace TreskScripts::Common
