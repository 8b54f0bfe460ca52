/*
 * Runs one lesson from loading to its end, driven by two inputs: taps, which can complete or lose
 * a step, and clock ticks, which find lateness and the win. Loading spreads the steps into one
 * ascending list of due times per pad; hints consume those lists, while the taps are judged
 * against a separate copy of the current step. Every end goes through one routine that unloads
 * before it raises its event. Since handlers run in the middle of this work, methods note the load
 * counter and stop once it has moved.
 */
#include "app/lessons/LessonPerformerManager.h"

#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>
#include <string>

namespace GorrinScripts::Lessons {

using LessonScore = TreskScripts::Event::EventEnums::LessonScore;

LessonPerformerManagerImpl::LessonPerformerManagerImpl(
    LessonTimer* lessonTimer, TreskScripts::Event::EventManager* eventManager, LessonScreenManager* screenManager,
    TreskScripts::Ads::Depreciated::IInterstitialManager* interstitialManager,
    TreskScripts::Event::AmplitudeSender* amplitudeSender)
    : _lessonTimer(lessonTimer),
      _eventManager(eventManager),
      _screenManager(screenManager),
      _interstitialManager(interstitialManager),
      _amplitudeManager(amplitudeSender) {
  using QUV::Kit::BaseKit::Utils::Precondition;
  Precondition::CheckNotNull(lessonTimer);
  Precondition::CheckNotNull(eventManager);
  Precondition::CheckNotNull(screenManager);
  Precondition::CheckNotNull(interstitialManager);
  Precondition::CheckNotNull(amplitudeSender);
  // Subscribed first, so the game has judged each tick before the pads and the pad screen hear it.
  _timerChanged = _lessonTimer->CurrentLessonTimeChangedEvent().Subscribe([this](float t) { OnTimerChangedEvent(t); });
}

// Pad 36 maps to slot 0 and pad 84 to slot 48. The throw also serves as the range check when a
// lesson is loaded.
LessonPerformerManagerImpl::Schedule& LessonPerformerManagerImpl::ScheduleOf(int midiId) {
  if (midiId < FirstNote || midiId > LastNote)
    throw host::ArgumentError("No lesson input exists for the pad " + std::to_string(midiId));
  return _inputsDictionnary[static_cast<size_t>(midiId - FirstNote)];
}

void LessonPerformerManagerImpl::LoadLesson(LessonPtr lesson, float loopTime, float tapThreshold) {
  if (_isLessonLoaded) throw host::InvalidOperation("lessonManager : a lesson is already loaded");
  if (!lesson)
    throw host::ArgumentError(
        "LessonManager.LoadLesson : the lesson cannot be null, to clear data use StopLesson instead");
  // Checked before anything changes, so a refused lesson leaves the performer as it was.
  for (const auto& step : lesson->Steps)
    for (int note : step.MidiIds) ScheduleOf(note);
  if (lesson->Steps.empty()) throw host::ArgumentError("The lesson " + lesson->LessonId + " has no step");

  _currentLesson = std::move(lesson);
  _waitingForTimerEnd = false;
  for (const auto& step : _currentLesson->Steps)
    for (int note : step.MidiIds) ScheduleOf(note).times.push_back(step.Time);
  // Hints read each list forwards through its cursor, so the times must ascend even if the
  // catalogue's steps do not.
  for (auto& schedule : _inputsDictionnary) std::sort(schedule.times.begin(), schedule.times.end());
  _isLessonLoaded = true;
  ++_load;
  _currentStep = LessonStep::Copy(_currentLesson->Steps.front());
  _stepIndex = 0;
  _lessonTimer->ResetTimer();
  _tapThreshold = tapThreshold;
  _loopTime = loopTime;
}

void LessonPerformerManagerImpl::PrepareLesson() {
  if (!_isLessonLoaded) return;
  const uint64_t load = _load;
  for (int note = FirstNote; note <= LastNote; ++note) {
    Schedule& schedule = ScheduleOf(note);
    if (schedule.Empty() || !Approximately(schedule.times[schedule.next], 0.0f)) continue;
    // The opening tap is consumed here, so that the hint sent when the clock starts is the pad's
    // following one.
    ++schedule.next;
    _prepareNextInput.Raise(LessonInputData{note, 0, 0, 0});
    if (!Still(load)) return;
  }
}

LessonInputData LessonPerformerManagerImpl::GetInputData(int midiId, float timeToInput) const {
  const float remaining = timeToInput - _lessonTimer->GetCurrentLessonTime();
  // With a loop time of 4 and a threshold of 1, a tap 6 s away gets a wait of 3 and a tapping
  // phase of 1. One only 2 s away gets 1.5 and 0.5, a split that fills exactly the time left.
  if (remaining >= _loopTime) return {midiId, timeToInput, _loopTime - _tapThreshold, _tapThreshold};
  return {midiId, timeToInput, 0.75f * remaining, 0.25f * remaining};
}

void LessonPerformerManagerImpl::AnnounceNext(int midiId) {
  Schedule& schedule = ScheduleOf(midiId);
  if (schedule.Empty()) return;
  // The cursor moves before the event goes out, so a handler that taps or ends the lesson finds
  // the list already advanced.
  const float due = schedule.times[schedule.next++];
  _prepareNextInput.Raise(GetInputData(midiId, due));
}

void LessonPerformerManagerImpl::SampleClicked(int midiId) {
  if (!_isLessonLoaded)
    throw host::InvalidOperation("LessonManager : SampleClicked() should only be called when a lesson is loaded");
  // Once the last step is complete there is no current step to read, and any further tap loses the
  // lesson.
  if (_waitingForTimerEnd) return InternalStopAndUnloadLesson(LessonEndReason::Lose, LessonFailReason::WrongPad);

  // Judged against the last tick: lateness is the clock's to find, never the tap's.
  const float t = _lessonTimer->GetCurrentLessonTime();
  auto& notes = _currentStep->MidiIds;
  auto it = std::find(notes.begin(), notes.end(), midiId);
  const bool onStep = it != notes.end();
  // For a step due at 4 s with a threshold of 1, a tap at 2.9 is too early and one at 3 counts. A
  // pad outside the step is reported as wrong even when it is also early.
  const bool early = t < _currentStep->Time - _tapThreshold;
  if (!onStep || early)
    return InternalStopAndUnloadLesson(LessonEndReason::Lose,
                                       onStep ? LessonFailReason::TooEarly : LessonFailReason::WrongPad);

  // Only one entry goes, so a pad listed twice still waits for its second tap.
  notes.erase(it);
  const uint64_t load = _load;
  // Before the start, hints wait until the whole first step is tapped; after it, each good tap
  // brings that pad's next hint.
  if (_isLessonStarted) {
    AnnounceNext(midiId);
  } else if (notes.empty()) {
    StartLesson();
  }
  // The load check must come first: a handler may have ended the lesson, which leaves no current
  // step to look into.
  if (!Still(load) || !_currentStep->MidiIds.empty()) return;
  AdvanceStep();
}

void LessonPerformerManagerImpl::StartLesson() {
  const uint64_t load = _load;
  _isLessonStarted = true;
  _lessonTimer->StartTimer();
  for (int note = FirstNote; note <= LastNote; ++note) {
    if (!Still(load)) return;
    AnnounceNext(note);
  }
  if (!Still(load)) return;
  _lessonStarted.Raise(_currentLesson);
}

void LessonPerformerManagerImpl::AdvanceStep() {
  ++_stepIndex;
  if (_stepIndex < _currentLesson->Steps.size()) {
    _currentStep = LessonStep::Copy(_currentLesson->Steps[_stepIndex]);
  } else {
    _waitingForTimerEnd = true;
    _currentStep.reset();
  }
}

// Both comparisons are strict: a tick exactly at the step's time still leaves room for the tap,
// and the win needs a tick beyond the total time.
void LessonPerformerManagerImpl::OnTimerChangedEvent(float lessonTime) {
  if (!_isLessonLoaded || !_isLessonStarted) return;
  if (_waitingForTimerEnd) {
    if (lessonTime > _currentLesson->TotalTime)
      InternalStopAndUnloadLesson(LessonEndReason::Win, LessonFailReason::None);
  } else if (lessonTime > _currentStep->Time) {
    InternalStopAndUnloadLesson(LessonEndReason::Lose, LessonFailReason::TooLate);
  }
}

void LessonPerformerManagerImpl::StopAndUnloadLesson() {
  InternalStopAndUnloadLesson(LessonEndReason::Leave, LessonFailReason::None);
}

void LessonPerformerManagerImpl::InternalStopAndUnloadLesson(LessonEndReason endReason, LessonFailReason failReason) {
  // Unloading drops the member, so this copy keeps the lesson alive for the report and the event.
  // It is null when the player leaves with nothing loaded.
  LessonPtr lesson = _currentLesson;
  _lessonTimer->StopTimer();
  UnloadLesson();
  _waitingForTimerEnd = false;
  if (endReason == LessonEndReason::Leave) {
    _eventManager->SendUserLeaveLesson();
  } else if (lesson) {
    _eventManager->SendLessonReport(lesson->LessonId, lesson->SamplePackId,
                                    endReason == LessonEndReason::Win ? LessonScore::Success : LessonScore::Fail);
  }
  _lessonStopped.Raise(lesson, LessonResult(lesson, endReason, failReason));
}

void LessonPerformerManagerImpl::UnloadLesson() {
  _isLessonLoaded = false;
  _isLessonStarted = false;
  // Emptied, never freed: the next lesson fills the same lists.
  for (auto& schedule : _inputsDictionnary) {
    schedule.times.clear();
    schedule.next = 0;
  }
  _currentLesson = nullptr;
  _currentStep.reset();
  // Loading and unloading both move the counter, so a check begun earlier fails even if a handler
  // has loaded the same lesson again.
  ++_load;
}

}  // namespace GorrinScripts::Lessons
