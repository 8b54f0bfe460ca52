/*
 * Runs the lesson clock as a per-frame routine handed to the job executor. Starting, stopping and
 * resetting go through CancelJob, which raises _run. Tick compares its own number with _run after
 * each frame, so a routine left from an earlier start ends without touching the timer.
 */
#include "app/lessons/LessonTimer.h"

#include "host/core/Host.h"
#include "kits/base-kit/utils/Precondition.h"

namespace GorrinScripts::Lessons {

using QUV::Kit::BaseKit::Async::MakeJob;

LessonTimerImpl::LessonTimerImpl(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor)
    : _asyncJobExecutor(asyncJobExecutor) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(asyncJobExecutor);
}

LessonTimerImpl::~LessonTimerImpl() { CancelJob(); }

host::Routine LessonTimerImpl::Tick(LessonTimerImpl* self, uint64_t run) {
  const double start = host::Host::Current().Time().time;
  for (;;) {
    co_await host::NextFrame();
    // Tested before any write, because after a later start, stop or reset the time belongs to
    // another run.
    if (self->_run != run) co_return;
    self->_currentLessonTime = static_cast<float>(host::Host::Current().Time().time - start);
    if (self->_state != LessonTimerState::Running) {
      self->_timerJob = nullptr;
      co_return;
    }
    self->_currentLessonTimeChanged.Raise(self->_currentLessonTime);
  }
}

void LessonTimerImpl::StartTimer() {
  CancelJob();
  const uint64_t run = ++_run;
  _timerJob = MakeJob(Tick(this, run));
  _currentLessonTime = 0;
  // Listeners hear the 0 while _state still has its earlier value; Running is set below.
  _currentLessonTimeChanged.Raise(0.0f);
  // A listener of the 0 may have stopped or restarted the clock: then this start is over.
  if (_run != run) return;
  _state = LessonTimerState::Running;
  _asyncJobExecutor->Execute(_timerJob);
}

void LessonTimerImpl::StopTimer() {
  _state = LessonTimerState::Stopped;
  CancelJob();
  _currentLessonTime = 0;
}

void LessonTimerImpl::ResetTimer() {
  _state = LessonTimerState::WaitingForFirstInput;
  CancelJob();
  _currentLessonTime = 0;
}

void LessonTimerImpl::CancelJob() {
  ++_run;
  // Emptied before Cancel is called, so a nested call finds no job to cancel twice.
  if (auto job = std::exchange(_timerJob, nullptr)) _asyncJobExecutor->Cancel(job);
}

}  // namespace GorrinScripts::Lessons
