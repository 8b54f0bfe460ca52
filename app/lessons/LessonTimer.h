#pragma once
// The lesson clock: game-clock seconds since the first step was completed, announced once per frame by a
// routine on a job executor. Main thread.
#include "host/core/Event.h"
#include "kits/base-kit/async/AsyncJob.h"

#include <cstdint>

namespace GorrinScripts::Lessons {

enum class LessonTimerState { WaitingForFirstInput = 0, Running = 1, Stopped = 2 };

class LessonTimer {
 public:
  virtual ~LessonTimer() = default;
  // 0 when the clock starts, then each frame's lesson time while it runs.
  virtual host::Event<float>& CurrentLessonTimeChangedEvent() = 0;
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Back to 0, waiting for the first step; announces nothing.
  virtual void ResetTimer() = 0;
  virtual float GetCurrentLessonTime() const = 0;
  virtual LessonTimerState GetTimerState() const = 0;
};

class LessonTimerImpl final : public LessonTimer {
 public:
  // The executor must outlive the timer.
  explicit LessonTimerImpl(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor);
  ~LessonTimerImpl() override;
  LessonTimerImpl(const LessonTimerImpl&) = delete;
  LessonTimerImpl& operator=(const LessonTimerImpl&) = delete;

  host::Event<float>& CurrentLessonTimeChangedEvent() override { return _currentLessonTimeChanged; }
  void StartTimer() override;
  void StopTimer() override;
  void ResetTimer() override;
  float GetCurrentLessonTime() const override { return _currentLessonTime; }
  LessonTimerState GetTimerState() const override { return _state; }

 private:
  // `run` tells a routine from the one a later start made, which must not be touched by it.
  static host::Routine Tick(LessonTimerImpl* self, uint64_t run);
  void CancelJob();

  host::Event<float> _currentLessonTimeChanged;
  LessonTimerState _state = LessonTimerState::WaitingForFirstInput;
  float _currentLessonTime = 0;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  QUV::Kit::BaseKit::Async::AsyncJobPtr _timerJob;
  uint64_t _run = 0;
};

}  // namespace GorrinScripts::Lessons
