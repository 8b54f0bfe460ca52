/*
 * Routes pad presses to the sample manager and sends engine, timer and lesson events back to the
 * deck views. The constructor makes all the subscriptions; after that each event is forwarded
 * either by position to one deck or to both. Lessons add one detour: inputs due at time zero are
 * remembered, taps on them are collected instead of played, and the lesson's start plays the
 * collection together. The order is therefore lesson model, then inputs, then taps, then start.
 */
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonTimer.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/grid/PadGridContract.h"
#include "app/pads/haptics/HapticManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace GorrinScripts::Pad {

using QUVAudio::SampleState;

PadGridPresenter::PadGridPresenter(TreskScripts::Sample::SampleManager* sampleManager,
                                   Lessons::LessonPerformerManager* lessonPerformerManager,
                                   Lessons::LessonTimer* lessonTimer, PadGridContract::View* padGridViewDeckA,
                                   PadGridContract::View* padGridViewDeckB, Haptics::IHapticManager* hapticManager)
    : _sampleManager(sampleManager),
      _lessonPerformerManager(lessonPerformerManager),
      _lessonTimer(lessonTimer),
      _audioEngine(nullptr),
      _padGridViewDeckA(padGridViewDeckA),
      _padGridViewDeckB(padGridViewDeckB),
      _hapticManager(hapticManager) {
  // The initialisers only copy pointers, so this check comes before the first use of any of them.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("PadGridPresenter", sampleManager, lessonPerformerManager,
                                                       lessonTimer, padGridViewDeckA, padGridViewDeckB, hapticManager);
  _subscriptions.push_back(_sampleManager->SampleStateChangedEvent().Subscribe(
      [this](const Gorrin::GorrinSample& s, SampleState state) { OnSampleStateChanged(s, state); }));
  _subscriptions.push_back(_lessonPerformerManager->PrepareNextInput().Subscribe(
      [this](const Lessons::LessonInputData& input) { PrepareNextInput(input); }));
  _subscriptions.push_back(_lessonPerformerManager->LessonStopped().Subscribe(
      [this](const Lessons::LessonPtr& lesson, const Lessons::LessonResult& r) {
        OnLessonPerformerStopped(lesson, r);
      }));
  _subscriptions.push_back(
      _lessonPerformerManager->LessonStarted().Subscribe([this](const Lessons::LessonPtr&) { OnLessonStarted(); }));
  _subscriptions.push_back(
      _lessonTimer->CurrentLessonTimeChangedEvent().Subscribe([this](float t) { LessonTimerUpdate(t); }));
  _audioEngine = &_sampleManager->GetAudioEngineRef();
  _subscriptions.push_back(
      _audioEngine->ClockTick().Subscribe([this](int midiId, int beat) { PrepareNextBeat(midiId, beat); }));
}

// Whatever IsOnDeckA rejects goes to deck B, so an out-of-range position also ends up there.
PadGridContract::View* PadGridPresenter::ViewOf(int position) const {
  return Gorrin::GorrinSamplePack::IsOnDeckA(position) ? _padGridViewDeckA : _padGridViewDeckB;
}

// A playing loop is stopped, even if it is also a first-step pad. Otherwise a first-step sample is
// held, and anything else is started, including a one-shot that is still sounding.
void PadGridPresenter::SampleClicked(const Gorrin::GorrinSample& sample) {
  const SampleState state = _sampleManager->GetSampleState(sample);
  _hapticManager->Play(Haptics::HapticPreset::HeavyImpact);
  const bool firstStep =
      std::find(_firstStepInput.begin(), _firstStepInput.end(), sample.Position()) != _firstStepInput.end();
  if (state == SampleState::Playing && sample.Type() == Gorrin::GorrinSampleType::Loop) {
    _sampleManager->StopSample(sample);
  } else if (firstStep) {
    // Held back: the lesson starts every first-step sample together once its last pad is tapped.
    _waitForLessonStartSample.push_back(sample);
    // The sample manager has not been told about this sample, so the pending look is set on the
    // view directly.
    ViewOf(sample.Position())->OnSampleStateChanged(sample, SampleState::PendingStart);
  } else {
    _sampleManager->StartSample(sample);
  }
  // Reported last: if this tap makes the performer raise LessonStarted, the sample must already be
  // in the held list or it would miss the common start.
  if (_lessonPerformerManager->IsLessonLoaded()) _lessonPerformerManager->SampleClicked(sample.Position());
}

void PadGridPresenter::SetLessonModel(float loopTime, float tapTime) {
  _padGridViewDeckA->SetLessonModel(loopTime, tapTime);
  _padGridViewDeckB->SetLessonModel(loopTime, tapTime);
  // Inputs announced before this call are forgotten, so a new lesson's inputs must come after it.
  _firstStepInput.clear();
  _waitForLessonStartSample.clear();
}

float PadGridPresenter::GetOneShotDuration(const Gorrin::GorrinSample& sample) {
  return _sampleManager->GetOneShotDuration(sample);
}

void PadGridPresenter::EnableGridFxMode(bool enabled) {
  _padGridViewDeckA->EnableFxMode(enabled);
  _padGridViewDeckB->EnableFxMode(enabled);
}

void PadGridPresenter::OnSampleStateChanged(const Gorrin::GorrinSample& sample, SampleState sampleState) {
  ViewOf(sample.Position())->OnSampleStateChanged(sample, sampleState);
}

void PadGridPresenter::PrepareNextBeat(int midiId, int beat) { ViewOf(midiId)->PrepareNextBeat(midiId, beat); }

void PadGridPresenter::PrepareNextInput(const Lessons::LessonInputData& lessonInputData) {
  // With inputs at 0, 0 and 2 for pads 3, 7 and 9, the list becomes {3, 7}: taps on 3 and 7 are
  // held, while a tap on 9 plays at once. The comparison with Position in SampleClicked relies on
  // both using the same numbering.
  if (Lessons::Approximately(lessonInputData.TimeToInput, 0)) _firstStepInput.push_back(lessonInputData.MidiId);
  ViewOf(lessonInputData.MidiId)->PrepareNextInput(lessonInputData);
}

void PadGridPresenter::LessonTimerUpdate(float lessonTime) {
  _padGridViewDeckA->LessonTimerUpdate(lessonTime);
  _padGridViewDeckB->LessonTimerUpdate(lessonTime);
}

void PadGridPresenter::OnLessonStarted() {
  // Moved out first: starting may raise events that reach this presenter again.
  auto held = std::move(_waitForLessonStartSample);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  _waitForLessonStartSample.clear();
  _firstStepInput.clear();
  // One call with the whole list, so that the samples start together.
  _sampleManager->StartSample(held);
}

void PadGridPresenter::OnLessonPerformerStopped(const Lessons::LessonPtr& lesson,
                                                const Lessons::LessonResult& lessonResult) {
  _padGridViewDeckA->OnLessonStopped(lesson, lessonResult);
  _padGridViewDeckB->OnLessonStopped(lesson, lessonResult);
  // From here on, taps on the former first-step pads play directly again.
  _firstStepInput.clear();
}

}  // namespace GorrinScripts::Pad
