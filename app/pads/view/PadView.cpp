/*
 * Draws one pad with its beat dots, its one-shot gauge and its lesson countdown rings. SetModel
 * binds a sample; OnSampleStateChanged then repaints the pad for that sample's states and records
 * them in _currentState, which SynchronizeBeat and ShowLoopPosition read to decide what a loop
 * shows. Lessons run beside this: StartWaitLoaderAnimation arms a wait that UpdateLoaderAnimation
 * advances and hands over to the tap ring, and SetNormalState ends it. Init must come first,
 * because later repaints use the colours and sprites it stores. PadView tests its widget pointers
 * before use, so a pad may lack some parts.
 */
#include "app/pads/view/PadView.h"

#include "app/audio/AudioEngineConstants.h"
#include "app/packs/sample/BeatHighlight.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace GorrinScripts::Pad {

namespace {
float DeltaTime() { return static_cast<float>(host::Host::Current().Time().deltaTime); }
}  // namespace

void BeatObject::SetState(bool activePad, bool highlightedBeat) {
  if (activePad) {
    if (notHighlightedBeat) notHighlightedBeat->SetColor(EnabledPadColor);
    _highlightColor = Invisible;
    if (highlightedBeat) {
      // Full alpha arms the fade that OnUpdate runs; an active dot off the beat keeps the reset
      // colour and is hidden at once.
      _highlightColor.a = 1;
      if (this->highlightedBeat) this->highlightedBeat->SetColor(Color{1, 1, 1, 1});
    } else if (this->highlightedBeat) {
      this->highlightedBeat->SetColor(Invisible);
    }
  } else {
    if (this->highlightedBeat) this->highlightedBeat->SetColor(Invisible);
    if (notHighlightedBeat) notHighlightedBeat->SetColor(DisabledPadColor);
  }
}

// Only stores the colour. The dot shows it the next time SetState is called for an inactive pad.
void BeatObject::SetDisabledColor(Color disabledColor) { DisabledPadColor = disabledColor; }

void BeatObject::OnUpdate() {
  if (_highlightColor.a <= 0) return;
  const float half = TreskScripts::Sample::BeatHighlight::BeatHighlightHalfDuration();
  // The fade is linear and independent of frame rate: with a half duration of 0.2 s, a frame of
  // 0.02 s takes 0.1 off the alpha, so the flash is gone after about ten frames. The floor at zero
  // lets the early return above stop further painting.
  _highlightColor.a = std::max(0.f, _highlightColor.a - DeltaTime() / half);
  if (highlightedBeat) highlightedBeat->SetColor(_highlightColor);
}

// Every dot is repainted on each call. With no beat given, or an index beyond the dots, none is
// highlighted but all still take the active or inactive colour.
void BeatAnimationManager::SetActiveBeat(bool activePad, std::optional<int> activeBeat) {
  for (size_t i = 0; i < beatObjects.size(); ++i)
    beatObjects[i]->SetState(activePad, activePad && activeBeat && static_cast<int>(i) == *activeBeat);
}

void BeatAnimationManager::SetBeatColor(Color beatColor) {
  for (auto* dot : beatObjects) dot->SetDisabledColor(beatColor);
}

void OneShotSlider::OnEnable() {
  _animating = false;
  Restart(false);
}

// At rest the gauge is full in the inactive colour; when active it starts empty. Resting also ends
// a running load: _animating is left alone, but OnUpdate finds the fill at 1 and clears it.
void OneShotSlider::Restart(bool activePad) {
  if (background) background->SetEnabled(activePad);
  if (slider) {
    slider->SetColor(activePad ? ActiveGaugeColor : InactiveGaugeColor);
    slider->SetFillAmount(activePad ? 0.f : 1.f);
  }
}

void OneShotSlider::SetInactiveColor(Color gaugeColor) { InactiveGaugeColor = gaugeColor; }

void OneShotSlider::StartLoader(float duration) {
  _duration = duration;
  // The reset to an empty gauge is needed because OnUpdate adds to the slider's own fill amount
  // and keeps no separate progress. With a duration of 2 s, a frame of 0.02 s adds 0.01.
  Restart(true);
  _animating = true;
}

float OneShotSlider::Fill() const { return slider ? slider->fillAmount() : 0.f; }

void OneShotSlider::OnUpdate() {
  if (!_animating || !slider) return;
  // A one-shot of no length fills at once rather than dividing by zero.
  const float fill = _duration > 0 ? std::min(1.f, slider->fillAmount() + DeltaTime() / _duration) : 1.f;
  slider->SetFillAmount(fill);
  if (fill >= 1) _animating = false;
}

}  // namespace GorrinScripts::Pad

namespace TreskScripts::Pad {

using GorrinScripts::Lessons::LessonInputData;
using QUVAudio::SampleState;

void PadView::Init(Color inactiveColor, PadSprite activeBack, PadSprite inactiveBack, int midi, Color) {
  _currentState = SampleState::Stopped;
  // Kept because SetTitleActive goes back to this colour whenever the pad comes to rest.
  _inactiveFontColor = inactiveColor;
  if (padTitle) padTitle->SetColor(inactiveColor);
  if (loaderWaitBar) loaderWaitBar->SetColor(inactiveColor);
  if (staticLoaderGaugeRound) staticLoaderGaugeRound->SetColor(inactiveColor.WithAlpha(0.35f));
  if (mobileLoaderWaitGaugeRound) mobileLoaderWaitGaugeRound->SetColor(inactiveColor);
  // Resting dots stay quieter than the title yet read at 3:1 on the resting pad in every group's hue.
  if (beatAnimation) beatAnimation->SetBeatColor(inactiveColor.WithAlpha(0.8f));
  if (oneShotSlider) oneShotSlider->SetInactiveColor(inactiveColor.WithAlpha(0.4f));
  _backgroundSprite = inactiveBack;
  _highlightSprite = activeBack;
  SetBackground(inactiveBack, InactivePadColor);
  _midiId = midi;
}

void PadView::SetBackground(const PadSprite& sprite, Color tint) {
  if (!background) return;
  background->SetColor(sprite.fill);
  background->SetOutline(4, sprite.edge);
  background->SetTint(tint);
}

void PadView::SetTitleActive(bool active) {
  if (!padTitle) return;
  padTitle->SetColor(active ? _activeFontColor : _inactiveFontColor);
  padTitle->SetWeight(active ? 800 : 600);
}

void PadView::SetNormalState() {
  if (normalStateContainer) normalStateContainer->SetActive(true);
  if (lessonStateContainer) lessonStateContainer->SetActive(false);
  // Stops UpdateLoaderAnimation from advancing the lesson rings, which would otherwise go on
  // changing while hidden.
  _currentLoaderAnimation = CurrentPadAnimationEnum::None;
  SetWaitingAnimationPlaying(false);
  SetBackground(_backgroundSprite, InactivePadColor);
  // _currentState is not changed by leaving a lesson, so the dots are repainted for whatever the
  // sample was last doing.
  SynchronizeBeat(std::nullopt);
}

// A pad given no sample is blank: nothing of the pack it showed before stays on it.
void PadView::SetModel(const std::optional<Gorrin::GorrinSample>& sample, float oneShotDuration) {
  _sample = sample;
  _hasSample = sample.has_value();
  if (!sample) {
    // Set before the waiting animation is stopped, because that calls SynchronizeBeat, which would
    // otherwise light the dots from the former sample's state.
    _currentState = SampleState::Stopped;
    if (padTitle) padTitle->SetText("");
    SetWaitingAnimationPlaying(false);
    if (beatAnimation) beatAnimation->GetNode().SetActive(false);
    if (oneShotSlider) oneShotSlider->GetNode().SetActive(false);
    SetBackground(_backgroundSprite, InactivePadColor);
    return;
  }
  if (padTitle) padTitle->SetText(sample->Name());
  const bool oneShot = sample->Type() == Gorrin::GorrinSampleType::OneShot;
  // Held until the sample reaches Playing, when it becomes the time the gauge takes to fill.
  if (oneShot) _oneShotGaugeDuration = oneShotDuration;
  if (beatAnimation) beatAnimation->GetNode().SetActive(!oneShot);
  if (oneShotSlider) oneShotSlider->GetNode().SetActive(oneShot);
  // Goes through the normal state change to reset the pad. _sample must already be set, or the id
  // check there would drop the call.
  OnSampleStateChanged(*sample, SampleState::Stopped);
}

void PadView::OnSampleStateChanged(const Gorrin::GorrinSample& sample, SampleState sampleState) {
  // Changes of other samples are ignored, so a caller may pass a pad any sample's change. A blank
  // pad ignores them all.
  if (!_hasSample || !_sample || _sample->Id() != sample.Id()) return;
  // Thrown before anything is repainted, so the pad and _currentState keep the last valid state.
  if (static_cast<int>(sampleState) > static_cast<int>(SampleState::Playing))
    throw host::ArgumentError("Unknown sample state : " + QUVAudio::SampleStateName(sampleState));
  const bool loop = _sample->Type() == Gorrin::GorrinSampleType::Loop;
  switch (sampleState) {
    case SampleState::Unloaded:
    case SampleState::Stopped:
      SetTitleActive(false);
      if (loop) {
        SetWaitingAnimationPlaying(false);
        // Must follow the call above: ending the wait repaints the dots from _currentState, which
        // still holds the previous state here, and this puts them to rest whatever that was.
        if (beatAnimation) beatAnimation->SetActiveBeat(false, std::nullopt);
      } else if (oneShotSlider) {
        oneShotSlider->Restart(false);
      }
      SetBackground(_backgroundSprite, InactivePadColor);
      break;
    case SampleState::PendingStart:
    case SampleState::PendingRestart:
      SetTitleActive(true);
      // A one-shot only lights its title while pending; its background changes once it plays.
      if (loop) {
        SynchronizeBeat(std::nullopt);
        SetBackground(_highlightSprite, PlayingPadColor);
        SetWaitingAnimationPlaying(true);
      }
      break;
    case SampleState::PendingStop:
      SetTitleActive(true);
      if (loop) SetBackground(_highlightSprite, StoppingPadColor);
      break;
    case SampleState::Playing:
      SetTitleActive(true);
      if (loop) {
        SetWaitingAnimationPlaying(false);
        // Lights the dots directly, since SynchronizeBeat would still see the pending state and
        // paint them inactive.
        if (beatAnimation) beatAnimation->SetActiveBeat(true, std::nullopt);
      } else if (oneShotSlider) {
        oneShotSlider->Restart(true);
        oneShotSlider->StartLoader(_oneShotGaugeDuration);
      }
      SetBackground(_highlightSprite, PlayingPadColor);
      break;
  }
  // Written last, so the helpers called above work from the state being left.
  _currentState = sampleState;
}

bool PadView::LoopPlaying() const {
  // PendingStop counts as playing: a loop asked to stop keeps its ring until the change to Stopped
  // arrives.
  return _hasSample && _sample && _sample->Type() == Gorrin::GorrinSampleType::Loop &&
         (_currentState == SampleState::Playing || _currentState == SampleState::PendingStop);
}

void PadView::ShowLoopPosition(float beats) {
  if (!loopRing) return;
  const bool show = LoopPlaying();
  if (loopRing->Enabled() != show) loopRing->SetEnabled(show);
  if (!show) return;
  constexpr float Length = QUVAudio::AudioEngineConstants::BeatsPerLoop;
  // Whole pixels of progress only: an unchanged ring is not painted again.
  const float fill = std::clamp(std::floor(beats / Length * 240) / 240, 0.f, 1.f);
  // One step is 1/240, about 0.0042, so the tolerance absorbs float noise without hiding a real
  // step. At 0.502 of the loop, 120.48 is floored to 120 and the fill is 0.5, which holds until
  // step 121.
  if (std::abs(loopRing->fillAmount() - fill) > 1e-4f) loopRing->SetFillAmount(fill);
}

void PadView::SynchronizeBeat(std::optional<int> beat) {
  // One-shots have no beat dots to drive. A blank pad passes this test, so its dots can still be
  // set to rest.
  if (_hasSample && _sample && _sample->Type() != Gorrin::GorrinSampleType::Loop) return;
  if (beatAnimation)
    beatAnimation->SetActiveBeat(_currentState == SampleState::PendingStop || _currentState == SampleState::Playing,
                                 beat);
}

void PadView::SetWaitingAnimationPlaying(bool playing) {
  // Acts only on a change. Going from one pending state to another therefore neither restarts the
  // breathing nor repaints the dots.
  if (playing && !_waiting) {
    SynchronizeBeat(std::nullopt);
    _waiting = true;
    _waitingPhase = 0;
    if (waitingRing) waitingRing->GetNode().SetActive(true);
  } else if (!playing && _waiting) {
    _waiting = false;
    if (waitingRing) waitingRing->GetNode().SetActive(false);
    SynchronizeBeat(std::nullopt);
  }
}

void PadView::SetLessonState() {
  if (lessonStateContainer) lessonStateContainer->SetActive(true);
  if (normalStateContainer) normalStateContainer->SetActive(false);
}

void PadView::SetAsFirstLessonInput() {
  if (loaderText) loaderText->SetText(PadFirstInputText);
  SetLessonState();
  if (progressWaitContainerTransform) progressWaitContainerTransform->SetActive(false);
  if (progressTapContainerTransform) progressTapContainerTransform->SetActive(false);
  if (loaderWaitBar) {
    loaderWaitBar->SetFillAmount(0);
    // The node stays off until StartWaitLoaderAnimation turns it on again.
    loaderWaitBar->GetNode().SetActive(false);
  }
  if (loaderTapBar) loaderTapBar->SetFillAmount(1);
}

void PadView::StartWaitLoaderAnimation(const LessonInputData& lessonInput) {
  // Kept for the later frames: UpdateLoaderAnimation compares its times with the lesson clock, and
  // the tap phase takes its speed from TapThreshold.
  _lessonInputData = lessonInput;
  _currentLoaderAnimation = CurrentPadAnimationEnum::LoaderWait;
  if (progressWaitContainerTransform) {
    progressWaitContainerTransform->Rect().SetRotation(0);
    progressWaitContainerTransform->SetActive(true);
  }
  if (progressTapContainerTransform) {
    progressTapContainerTransform->Rect().SetRotation(0);
    progressTapContainerTransform->SetActive(false);
  }
  if (loaderTapBar) loaderTapBar->SetFillAmount(0);
  if (loaderWaitBar) loaderWaitBar->SetFillAmount(0);
  _fillAmount = 0;
  SetLessonState();
  if (loaderWaitBar) loaderWaitBar->GetNode().SetActive(true);
  if (loaderText) loaderText->SetText(PadWaitText);
  // A wait of no length goes straight to the tap ring instead of spinning without end.
  const float wait = lessonInput.WaitTime > 0 ? lessonInput.WaitTime : 1e-3f;
  _fillSpeed = WaitCircleMaxFillAmount / wait;
  // Both rates are spread over the whole wait, so the arc grows to its maximum while turning 270
  // degrees. A wait of 2 s turns 135 degrees per second.
  _rotationSpeed = 270 / wait;
}

void PadView::StartTapLoaderAnimation() {
  _currentLoaderAnimation = CurrentPadAnimationEnum::LoaderTap;
  const float tap = _lessonInputData.TapThreshold > 0 ? _lessonInputData.TapThreshold : 1e-3f;
  // The tap phase covers the last quarter: a quarter of the ring and 90 degrees within
  // TapThreshold. A threshold of 0.5 s gives a fill rate of 0.5 and 180 degrees per second.
  _fillSpeed = 0.25f / tap;
  _rotationSpeed = 90 / tap;
  if (loaderText) loaderText->SetText(PadTapText);
  if (progressTapContainerTransform) progressTapContainerTransform->SetActive(true);
  _fillAmount = 0;
  if (loaderTapBar) loaderTapBar->SetFillAmount(0);
  // Sets the wait arc to its exact end value, since the per-frame steps may have stopped short of
  // it or gone past.
  if (loaderWaitBar) loaderWaitBar->SetFillAmount(WaitCircleMaxFillAmount);
  // The tap arc takes over the angle the wait arc reached, so the turn continues without a jump.
  if (progressTapContainerTransform && progressWaitContainerTransform)
    progressTapContainerTransform->Rect().SetRotation(progressWaitContainerTransform->Rect().rotation());
  SetBackground(_highlightSprite, LessonPadWaitColor);
}

void PadView::UpdateLoaderAnimation(float lessonTime) {
  const float dt = static_cast<float>(host::Host::Current().Time().deltaTime);
  switch (_currentLoaderAnimation) {
    case CurrentPadAnimationEnum::LoaderTap:
      TapUpdate(dt);
      break;
    case CurrentPadAnimationEnum::LoaderWait:
      // The tap phase starts once less than TapThreshold remains. With an input at 10 s and a
      // threshold of 1 s, the pad still waits at 9.0 and switches on the first frame after it.
      // That frame also advances the tap ring, so its time is not lost.
      if (_lessonInputData.TapThreshold > _lessonInputData.TimeToInput - lessonTime) {
        StartTapLoaderAnimation();
        TapUpdate(dt);
      } else {
        WaitUpdate(dt);
      }
      break;
    case CurrentPadAnimationEnum::None:
      break;
  }
}

void PadView::WaitUpdate(float dt) {
  if (progressWaitContainerTransform) {
    auto& r = progressWaitContainerTransform->Rect();
    r.SetRotation(r.rotation() - _rotationSpeed * dt);
  }
  // Left unclamped as a running total; only the values handed to the rings are limited to 0 to 1.
  _fillAmount += _fillSpeed * dt;
  if (loaderWaitBar) loaderWaitBar->SetFillAmount(std::clamp(_fillAmount, 0.f, 1.f));
  if (loaderBackground) loaderBackground->SetFillAmount(std::clamp(1 - _fillAmount, 0.f, 1.f));
}

void PadView::TapUpdate(float dt) {
  if (progressTapContainerTransform) {
    auto& r = progressTapContainerTransform->Rect();
    r.SetRotation(r.rotation() - _rotationSpeed * dt);
  }
  _fillAmount += _fillSpeed * dt;
  if (loaderTapBar) loaderTapBar->SetFillAmount(std::clamp(_fillAmount, 0.f, 1.f));
  if (loaderBackground)
    loaderBackground->SetFillAmount(std::clamp(1 - (_fillAmount + WaitCircleMaxFillAmount), 0.f, 1.f));
}

void PadView::PadClicked() {
  // The lesson look is dropped before listeners are told, so a listener that starts a new lesson
  // step on this pad does not have it undone here.
  if (lessonStateContainer && lessonStateContainer->ActiveSelf()) SetNormalState();
  _onPadClicked.Raise(this);
}

void PadView::OnPointerDown(host::ui::PointerEvent&) { PadClicked(); }

// The waiting ring breathes twice a second while a loop waits for its beat.
void PadView::OnUpdate() {
  if (!_waiting || !waitingRing) return;
  _waitingPhase += static_cast<float>(host::Host::Current().Time().deltaTime);
  // The cosine starts at its peak, so the ring appears at full alpha, falls to 0.35 after 0.25 s
  // and is back at 1 after 0.5 s.
  const float a = 0.35f + 0.65f * (0.5f + 0.5f * std::cos(_waitingPhase * 4 * 3.14159265f));
  waitingRing->SetAlpha(a);
}

void PadView::ResizePads(float scaleRatio) {
  // An unchanged ratio returns early, which makes repeated calls cheap; the exact comparison is
  // enough to catch the same value passed again.
  if (scaleRatio == _lastScaleRatio) return;
  _lastScaleRatio = scaleRatio;
  const host::Vec2 scale{scaleRatio, scaleRatio};
  for (host::Component* c : std::initializer_list<host::Component*>{beatAnimation, oneShotSlider, loaderBackground,
                                                                    loaderTapBar, loaderWaitBar})
    if (c) c->GetNode().Rect().SetLocalScale(scale);
  for (host::Node* n : {progressWaitContainerTransform, progressTapContainerTransform})
    if (n) n->Rect().SetLocalScale(scale);
  // Font sizes stay whole: a ratio of 1.125 gives 40.5, which becomes 40, while 0.875 gives 31.5,
  // which becomes 32.
  const float size = std::nearbyint(36 * scaleRatio);  // the default mode rounds half to even
  if (padTitle) padTitle->SetFontSize(size);
  if (loaderText) loaderText->SetFontSize(size);
}

}  // namespace TreskScripts::Pad
