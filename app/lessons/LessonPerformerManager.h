#pragma once
// The lesson game: holds each pad's due times, judges every tap against the current step and its tap window,
// starts the lesson clock once the first step is tapped, and ends the lesson as won, lost or left. Every end
// unloads the lesson, sends its analytics and then raises LessonStopped. Main thread; every event is raised
// synchronously, and a handler may end or load a lesson from inside it.
#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/Lesson.h"
#include "app/lessons/LessonResult.h"
#include "app/lessons/LessonTimer.h"
#include "app/shell/screens/LessonScreenManager.h"
#include "host/core/Event.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace GorrinScripts::Lessons {

struct LessonConst {
  // The tap window is two beats of the pack's tempo.
  static constexpr int tapTimeInBeat = 2;
};

using OnLessonStarted = host::Event<LessonPtr>;
using OnLessonStopped = host::Event<LessonPtr, const LessonResult&>;
using OnPrepareNextInput = host::Event<const LessonInputData&>;

class LessonPerformerManager {
 public:
  virtual ~LessonPerformerManager() = default;
  // Once the first step is complete and the clock starts.
  virtual OnLessonStarted& LessonStarted() = 0;
  // After every end, the lesson already unloaded.
  virtual OnLessonStopped& LessonStopped() = 0;
  virtual OnPrepareNextInput& PrepareNextInput() = 0;

  virtual bool IsLessonLoaded() const = 0;
  virtual bool IsLessonStarted() const = 0;
  virtual LessonPtr CurrentLesson() const = 0;

  // `loopTime` is the longest countdown a hint announces, `tapThreshold` the window that ends at a step's
  // time, both in seconds. InvalidOperation while a lesson is loaded, ArgumentError for no lesson or for a
  // pad outside 36 to 84; nothing changes then.
  virtual void LoadLesson(LessonPtr lesson, float loopTime, float tapThreshold) = 0;
  // Announces the first step's pads, all times 0. The clock does not run yet.
  virtual void PrepareLesson() = 0;
  // The player leaves; also when nothing is loaded.
  virtual void StopAndUnloadLesson() = 0;
  // One tap on the pad at `midiId`. InvalidOperation when no lesson is loaded.
  virtual void SampleClicked(int midiId) = 0;
  virtual float GetCurrentLessonTime() const = 0;
  // 0 without a lesson.
  virtual float GetTotalLessonTime() const = 0;
};

class LessonPerformerManagerImpl final : public LessonPerformerManager {
 public:
  static constexpr int FirstNote = 36;
  static constexpr int LastNote = 84;

  // None may be null; all must outlive this. The screen manager, the interstitials and the product analytics
  // are held for the screens that follow a lesson and not used here.
  LessonPerformerManagerImpl(LessonTimer* lessonTimer, TreskScripts::Event::EventManager* eventManager,
                             LessonScreenManager* screenManager,
                             TreskScripts::Ads::Depreciated::IInterstitialManager* interstitialManager,
                             TreskScripts::Event::AmplitudeSender* amplitudeSender);

  OnLessonStarted& LessonStarted() override { return _lessonStarted; }
  OnLessonStopped& LessonStopped() override { return _lessonStopped; }
  OnPrepareNextInput& PrepareNextInput() override { return _prepareNextInput; }

  bool IsLessonLoaded() const override { return _isLessonLoaded; }
  bool IsLessonStarted() const override { return _isLessonStarted; }
  LessonPtr CurrentLesson() const override { return _currentLesson; }

  void LoadLesson(LessonPtr lesson, float loopTime, float tapThreshold) override;
  void PrepareLesson() override;
  void StopAndUnloadLesson() override;
  void SampleClicked(int midiId) override;
  float GetCurrentLessonTime() const override { return _lessonTimer->GetCurrentLessonTime(); }
  float GetTotalLessonTime() const override { return _currentLesson ? _currentLesson->TotalTime : 0.0f; }

 private:
  // The due times of one pad that are not announced yet: those from `next` on, ascending.
  struct Schedule {
    std::vector<float> times;
    size_t next = 0;
    bool Empty() const { return next >= times.size(); }
  };
  Schedule& ScheduleOf(int midiId);
  // Announces the pad's next due time and consumes it, if it has one.
  void AnnounceNext(int midiId);
  LessonInputData GetInputData(int midiId, float timeToInput) const;
  void StartLesson();
  void AdvanceStep();
  void OnTimerChangedEvent(float lessonTime);
  void InternalStopAndUnloadLesson(LessonEndReason endReason, LessonFailReason failReason);
  void UnloadLesson();
  // True while the lesson loaded at `load` is still the one loaded: handlers may end it while it is judged.
  bool Still(uint64_t load) const { return _isLessonLoaded && _load == load; }

  OnLessonStarted _lessonStarted;
  OnLessonStopped _lessonStopped;
  OnPrepareNextInput _prepareNextInput;
  bool _isLessonLoaded = false;
  bool _isLessonStarted = false;
  LessonPtr _currentLesson;
  LessonTimer* _lessonTimer;
  TreskScripts::Event::EventManager* _eventManager;
  size_t _stepIndex = 0;
  std::optional<LessonStep> _currentStep;  // notes struck off as tapped; none once the last step is complete
  [[maybe_unused]] LessonScreenManager* _screenManager;
  [[maybe_unused]] TreskScripts::Ads::Depreciated::IInterstitialManager* _interstitialManager;
  std::array<Schedule, LastNote - FirstNote + 1> _inputsDictionnary;
  float _tapThreshold = 0;
  float _loopTime = 0;
  bool _waitingForTimerEnd = false;
  [[maybe_unused]] TreskScripts::Event::AmplitudeSender* _amplitudeManager;
  uint64_t _load = 0;
  host::Subscription _timerChanged;
};

}  // namespace GorrinScripts::Lessons
