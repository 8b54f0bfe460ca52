/*
 * Runs the pad screen's bars: the presenter decides what a press means, and the behaviour, which
 * is its view, draws the result. A take goes from the record button through the record manager to
 * encoding, and ends either on the saved performance's screen or in an error dialog. Catalogue,
 * lesson and back presses are passed on as events for others to handle. The behaviour creates the
 * presenter in OnCreate, starts it in OnStart, and keeps its own blink routine and clock while
 * recording.
 */
#include "app/pads/navbar/PadNavBar.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/pads/navbar/LessonProgressBar.h"
#include "app/shell/rating/RatingManager.h"
#include "app/shell/rating/RatingRules.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/shell/widgets/StringUtils.h"
#include "host/core/Host.h"
#include "host/device/Dialog.h"
#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"

#include <fmt/format.h>

#include <cmath>

namespace TreskScripts::Pad {

using Common::ScreenNavigationEnum;
using GorrinScripts::Haptics::HapticPreset;
using QUVAudio::RecordState;
using Screen::TransitionOrientation;

PadNavBarPresenter::PadNavBarPresenter(PadNavBarContract::View* view, Sample::SampleManager* sampleManager,
                                       Sample::RecordManager* recordManager, Event::EventManager* eventManager,
                                       Screen::ScreenManager* screenManager, Rating::RatingManager* ratingManager,
                                       Event::AmplitudeSender* amplitudeManager,
                                       GorrinScripts::Haptics::IHapticManager* hapticManager)
    : _view(view),
      _sampleManager(sampleManager),
      _recordManager(recordManager),
      _eventManager(eventManager),
      _screenManager(screenManager),
      _ratingManager(ratingManager),
      _amplitudeManager(amplitudeManager),
      _hapticManager(hapticManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("PadNavBarPresenter", view, sampleManager, recordManager,
                                                       eventManager, screenManager, ratingManager, amplitudeManager,
                                                       hapticManager);
}

// Pairs with the host::Guard around the encoding callback, which may still be pending when the
// presenter goes.
PadNavBarPresenter::~PadNavBarPresenter() { MarkDead(); }

void PadNavBarPresenter::Start() {
  // Subscribed before the current id is read, so a change in between is not missed. The read is
  // needed because a pack chosen earlier raises no new event.
  _packChanged = _sampleManager->CurrentSamplePackIdChangedEvent().Subscribe(
      [this](const std::string& id) { CurrentSamplePackIdChanged(id); });
  if (auto id = _sampleManager->GetCurrentSamplePackId()) CurrentSamplePackIdChanged(*id);
  _view->DisplayFreeMode();
}

void PadNavBarPresenter::CurrentSamplePackIdChanged(const std::string& samplePackId) {
  // The pack is dereferenced unchecked, so the id must be one the sample manager knows.
  _view->DisplaySamplePackTitle(_sampleManager->GetSamplePack(samplePackId)->Title());
}

void PadNavBarPresenter::Destroy() { _packChanged.Reset(); }

void PadNavBarPresenter::ApplicationActiveStatusChange(bool activeApplication) {
  // Losing focus during a take ends it exactly as a press on the record button would, haptic and
  // encoding included. In other states, and on regaining focus, nothing happens.
  if (!activeApplication && _recordManager->RecordingState() == RecordState::Recording) OnRecordClicked();
}

void PadNavBarPresenter::OnRecordClicked() {
  _hapticManager->Play(HapticPreset::LightImpact);
  switch (_recordManager->RecordingState()) {
    case RecordState::None:
      _view->StartRecordButtonAnimation();
      _recordManager->StartRecording();
      return;
    case RecordState::Recording: {
      _view->StopRecordButtonAnimation();
      // The recording is closed before the samples are silenced, so that silencing is not part of
      // the take.
      const float duration = _recordManager->StopRecording();
      _sampleManager->StopAllSamples(false);
      // A take of 12.5 s goes on to encoding; one of 0 s has nothing to encode and shows the error
      // instead.
      if (duration > 0) {
        // Shown before encoding begins; HandleRecordEncodingEnd takes it down again whether or not
        // there is a result.
        _screenManager->ShowLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition, false, {});
        // The encoding's answer must not reach a presenter that is gone.
        _recordManager->EncodeRecording(
            host::Guard(this,
                        [this](const std::optional<TreskScripts::Performance::Performance>& record) {
                          HandleRecordEncodingEnd(record);
                        }),
            duration);
      } else {
        _view->DisplayStopRecordErrorMessage();
      }
      return;
    }
    // While the manager is pending, a press gives the haptic and changes nothing else.
    case RecordState::Pending:
      return;
  }
}

// An empty `record` means the encoding failed: the user gets the error and stays on this screen.
void PadNavBarPresenter::HandleRecordEncodingEnd(const std::optional<TreskScripts::Performance::Performance>& record) {
  _screenManager->HideLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  if (!record) {
    _view->DisplaySaveRecordErrorMessage();
    return;
  }
  // Requested only after a successful save, when the rating rules agree, and before the saved
  // performance is shown.
  if (Rating::RatingRules::ShouldDisplayRatingRequest(::Rating::StatisticsImpl::Instance())) {
    _ratingManager->RequestReview();
    _ratingManager->DisplayReview();
  }
  _screenManager->ShowSavedPerformanceScreen(record->Id, ScreenNavigationEnum::FreePad,
                                             TransitionOrientation::NoTransition);
}

void PadNavBarPresenter::OnCatalogueClicked() {
  _hapticManager->Play(HapticPreset::LightImpact);
  _view->EnableFxIcon(false);
  // The first press ends a take; only a later one leaves for the catalogue.
  if (_recordManager->RecordingState() == RecordState::Recording) {
    // Uses the record button's own path, so the take is encoded and saved as usual.
    OnRecordClicked();
    return;
  }
  _catalog.Raise();
}

void PadNavBarPresenter::OnLessonsClicked() {
  _view->EnableFxIcon(false);
  _lesson.Raise();
}

void PadNavBarPresenter::OnStopLessonClicked() {
  _eventManager->SendLessonPadBackToFreePad();
  _stopLesson.Raise();
}

void PadNavBarPresenter::DuringLessonBackClicked() {
  _lessonBack.Raise();
  _amplitudeManager->SendUserLeaveLesson();
}

void PadNavBarPresenter::UpdateLessonProgress(float progress) { _view->UpdateLessonProgress(progress); }

void PadNavBarBehavior::OnCreate() {
  // The pointers are copied here, so the template must have set them all before OnCreate; the
  // presenter checks them for null.
  _presenter = std::make_unique<PadNavBarPresenter>(this, sampleManager, recordManager, eventManager, screenManager,
                                                    ratingManager, amplitudeManager, hapticManager);
}

void PadNavBarBehavior::OnStart() {
  SetTimerVisible(false);
  _presenter->Start();
}

void PadNavBarBehavior::OnDestroy() {
  if (_presenter) _presenter->Destroy();
}

void PadNavBarBehavior::OnFocus(bool focused) {
  // The check covers a focus change that arrives before OnCreate has made the presenter.
  if (_presenter) _presenter->ApplicationActiveStatusChange(focused);
}

void PadNavBarBehavior::OnUpdate() {
  if (!_isRecording) return;
  // This clock only feeds the label. It adds up frame times, while the length used for encoding
  // comes from StopRecording.
  _currentTime += static_cast<float>(host::Host::Current().Time().deltaTime);
  if (timer) timer->SetText(Utils::StringUtils::FormatSeconds(_currentTime));
}

void PadNavBarBehavior::EnablePadNavBar(bool enable) { GetNode().SetActive(enable); }

void PadNavBarBehavior::EnableFxIcon(bool isEnabled) {
  // Only the look changes: full opacity when enabled, half when not.
  const host::render::Color c{1, 1, 1, isEnabled ? 1.f : 0.5f};
  if (fxText) fxText->SetColor(c);
  if (fxIcon) fxIcon->SetColor(c);
}

void PadNavBarBehavior::DisplaySamplePackTitle(const std::string& title) {
  if (samplePackNameLessonMode) samplePackNameLessonMode->SetText(title);
  if (lessonTitle) lessonTitle->SetText(title);
}

void PadNavBarBehavior::DisplayFreeMode() {
  for (auto* n : {navBarTopFreeMode, navBarBottomFreeMode})
    if (n) n->SetActive(true);
  for (auto* n : {navBarTopLessonMode, navBarBottomLessonMode})
    if (n) n->SetActive(false);
}

void PadNavBarBehavior::DisplayLesson(const GorrinScripts::Lessons::Lesson& lesson) {
  // The index is padded to two digits: 3 gives "Lesson 03", 12 gives "Lesson 12".
  if (lessonName) lessonName->SetText(fmt::format("Lesson {:02}", lesson.Index));
  for (auto* n : {navBarTopLessonMode, navBarBottomLessonMode})
    if (n) n->SetActive(true);
  for (auto* n : {navBarTopFreeMode, navBarBottomFreeMode})
    if (n) n->SetActive(false);
}

void PadNavBarBehavior::UpdateLessonProgress(float progress) {
  if (progressBarView) progressBarView->SetPlayProgress(progress);
}

void PadNavBarBehavior::StartRecordButtonAnimation() {
  // A routine still running is stopped first, or two of them would write the icon's alpha in turn.
  if (_updateRecordButtonEnumerator) StopRoutine(*_updateRecordButtonEnumerator);
  _updateRecordButtonEnumerator = StartRoutine(UpdateRecordButton(this), "RecordBlink");
  // Showing the timer also sets the clock to zero, so each take counts from 00:00.
  SetTimerVisible(true);
  _isRecording = true;
}

void PadNavBarBehavior::StopRecordButtonAnimation() {
  if (_updateRecordButtonEnumerator) StopRoutine(*_updateRecordButtonEnumerator);
  _updateRecordButtonEnumerator.reset();
  // The routine can be stopped at any point of its pulse, so full alpha is restored by hand.
  if (recordButtonIcon) recordButtonIcon->SetAlpha(1);
  if (recordButton) recordButton->SetColor(recordColorDisable);
  SetTimerVisible(false);
  _isRecording = false;
}

// The dot pulses between about 0.3 and 1 alpha while the take runs.
host::Routine PadNavBarBehavior::UpdateRecordButton(PadNavBarBehavior* self) {
  if (self->recordButton) self->recordButton->SetColor(self->recordColorEnable);
  float alpha = self->recordButtonIcon ? self->recordButtonIcon->alpha() : 1.f;
  // An icon at full alpha can only fade, so it starts downwards; any other starts upwards.
  float d = std::abs(alpha - 1) < 1e-6f ? -1.f : 1.f;
  for (;;) {
    co_await host::NextFrame();
    // `alpha` itself is not clamped, only the value shown. A step of 0.05 down from 0.31 gives
    // 0.26, which is shown and turns the direction, so the next equal step returns to 0.31. The
    // low point thus depends on the frame time.
    alpha += d * RecordAnimationSpeed * static_cast<float>(host::Host::Current().Time().deltaTime);
    if (self->recordButtonIcon) self->recordButtonIcon->SetAlpha(std::clamp(alpha, 0.f, 1.f));
    if (alpha >= 1)
      d = -1;
    else if (alpha <= 0.3f)
      d = 1;
  }
}

void PadNavBarBehavior::SetTimerVisible(bool visible) {
  // The label and the timer take turns: one is visible exactly when the other is hidden.
  if (recText) recText->GetNode().SetActive(!visible);
  if (timer) {
    timer->GetNode().SetActive(visible);
    if (visible) {
      // Reset on showing, not on hiding, and the text with it, so the last take's time never
      // flashes up before the first update.
      _currentTime = 0;
      timer->SetText("00:00");
    }
  }
}

void PadNavBarBehavior::ShowError(const std::string& message) {
  // The dialog has a single button and only informs, so the answer is ignored.
  host::device::ShowDialog({"Error", message, "OK", std::nullopt}, [](host::device::DialogChoice) {});
}

void PadNavBarBehavior::DisplayStartRecordErrorMessage() {
  ShowError("An error occured when starting a record, sorry for this inconvenience.");
}
void PadNavBarBehavior::DisplayStopRecordErrorMessage() {
  ShowError("An error occured when stopping a record, sorry for this inconvenience.");
}
void PadNavBarBehavior::DisplaySaveRecordErrorMessage() {
  ShowError("An error occured when saving your record, sorry for this inconvenience.");
}

}  // namespace TreskScripts::Pad
