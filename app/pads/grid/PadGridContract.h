/*
 * Defines the calls that pass between the pad grid's views and their presenter. Presses and
 * questions about one-shot length go from a view to the presenter. Sample states, beats and lesson
 * inputs go to the one view whose deck holds the position, while timer ticks, lesson models,
 * lesson stops and FX mode go to both. A view needs its presenter before its samples, because it
 * asks for one-shot durations while it fills its pads.
 */
#pragma once
// The pad grid's view and presenter: one presenter for both decks, one view per deck. Main thread.
#include "app/audio/AudioEngine.h"
#include "app/lessons/Lesson.h"
#include "app/lessons/LessonResult.h"
#include "host/core/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace TreskScripts::Pad {
class PadView;
}
namespace TreskScripts::Sample {
class SampleManager;
}
namespace GorrinScripts::Lessons {
class LessonPerformerManager;
class LessonTimer;
}  // namespace GorrinScripts::Lessons
namespace GorrinScripts::Haptics {
class IHapticManager;
}

namespace GorrinScripts::Pad {

enum class PadDisplayMode { Classic = 0, Fx = 1 };
enum class PadPreviewState { Enable = 1, Disable = 2 };

struct PadGridContract {
  class Presenter;
  class View {
   public:
    virtual ~View() = default;
    virtual void SetSamples(const std::vector<Gorrin::GorrinSample>& samplesForDeck) = 0;
    // Null when the samples last given to this deck do not place this one on a pad; callers must
    // check.
    virtual TreskScripts::Pad::PadView* GetPadForSample(const Gorrin::GorrinSample& padSample) = 0;
    virtual void OnSampleStateChanged(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState) = 0;
    virtual void PrepareNextBeat(int midiId, int beat) = 0;
    virtual void LessonTimerUpdate(float lessonTime) = 0;
    // `loopTime` is also the lead with which a pad's ring starts ahead of its input.
    virtual void SetLessonModel(float loopTime, float tapTime) = 0;
    virtual float ReadCurrentPadScale() = 0;
    virtual void SetPresenter(Presenter* presenter) = 0;
    virtual void OnLessonStopped(const Lessons::LessonPtr& lesson, const Lessons::LessonResult& lessonResult) = 0;
    virtual void PrepareNextInput(const Lessons::LessonInputData& lessonInput) = 0;
    // The vector is a copy, but the pads in it are the view's own and are not handed over.
    virtual std::vector<TreskScripts::Pad::PadView*> GetPads() = 0;
    virtual void EnableFxMode(bool enabled) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void SetLessonModel(float loopTime, float tapTime) = 0;
    virtual void EnableGridFxMode(bool enabled) = 0;
    virtual void SampleClicked(const Gorrin::GorrinSample& sample) = 0;
    virtual float GetOneShotDuration(const Gorrin::GorrinSample& sample) = 0;
  };
};

// The road of a pad press to the sample manager, and of states, beats and lesson inputs to the right deck.
// It lives as long as the pad scene's services it listens to.
class PadGridPresenter final : public PadGridContract::Presenter {
 public:
  // None may be null.
  PadGridPresenter(TreskScripts::Sample::SampleManager* sampleManager,
                   Lessons::LessonPerformerManager* lessonPerformerManager, Lessons::LessonTimer* lessonTimer,
                   PadGridContract::View* padGridViewDeckA, PadGridContract::View* padGridViewDeckB,
                   Haptics::IHapticManager* hapticManager);

  void SetLessonModel(float loopTime, float tapTime) override;
  void EnableGridFxMode(bool enabled) override;
  void SampleClicked(const Gorrin::GorrinSample& sample) override;
  float GetOneShotDuration(const Gorrin::GorrinSample& sample) override;

 private:
  PadGridContract::View* ViewOf(int position) const;
  void OnSampleStateChanged(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState);
  void PrepareNextBeat(int midiId, int beat);
  void PrepareNextInput(const Lessons::LessonInputData& lessonInputData);
  void LessonTimerUpdate(float lessonTime);
  void OnLessonStarted();
  void OnLessonPerformerStopped(const Lessons::LessonPtr& lesson, const Lessons::LessonResult& lessonResult);

  // This and the pointers below are borrowed: the presenter deletes none of them, so they must
  // outlive it.
  TreskScripts::Sample::SampleManager* _sampleManager;
  Lessons::LessonPerformerManager* _lessonPerformerManager;
  Lessons::LessonTimer* _lessonTimer;
  QUVAudio::AudioEngine* _audioEngine;
  PadGridContract::View* _padGridViewDeckA;
  PadGridContract::View* _padGridViewDeckB;
  Haptics::IHapticManager* _hapticManager;
  // Positions of the inputs due at time zero. A tap on one of these is held back instead of
  // played; the list is emptied when a lesson is set, starts or stops.
  std::vector<int> _firstStepInput;
  // Samples tapped during the first step, in tap order, until LessonStarted releases them in one
  // call.
  std::vector<Gorrin::GorrinSample> _waitForLessonStartSample;
  // Declared last, so it is destroyed before the members its callbacks use.
  std::vector<host::Subscription> _subscriptions;
};

}  // namespace GorrinScripts::Pad
