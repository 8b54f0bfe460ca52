/*
 * Runs a playback clock without sound: Load sets the recording and zeroes the time, and Play
 * starts a job that moves the time on by Step until the recording's Duration is reached. Stop and
 * Pause both end that job, but Stop puts the time back to zero while Pause keeps it for the next
 * Play. The playing flag is set before listeners are told, so a handler that asks IsPlaying sees
 * the new state.
 */
#include "tests/app/recordings/PerformancePlayerImplDummy.h"

#include "app/analytics/EventManager.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace TreskScripts::Performance {

using Source = TreskScripts::Event::EventEnums::UserRecordPlayedEventSource;

PerformancePlayerImplDummy::PerformancePlayerImplDummy(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                                       TreskScripts::Event::EventManager* eventManager)
    : _asyncJobExecutor(asyncJobExecutor), _eventManager(eventManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(asyncJobExecutor);
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(eventManager);
}

PerformancePlayerImplDummy::~PerformancePlayerImplDummy() { CancelPlaying(); }

void PerformancePlayerImplDummy::Load(const Performance& performance) {
  host::log::Info("Load {}", performance.DisplayName);
  _loadedPerformance = performance;
  _currentTime = 0;
}

void PerformancePlayerImplDummy::Play() {
  if (!_loadedPerformance) {
    host::log::Error("Can not play performance - none loaded!");
    return;
  }
  _eventManager->SendUserRecordPlayedEvent(Source::CatalogMyRecord, _loadedPerformance->Id);
  host::log::Info("Play {}", _loadedPerformance->DisplayName);
  _isPlaying = true;
  _playingStateChanged.Raise(true);
  // Ends the job of an earlier Play, since two jobs at once would each add their step to the same
  // time.
  CancelPlaying();
  _playingJob = QUV::Kit::BaseKit::Async::MakeJob(Playing(this));
  _asyncJobExecutor->Execute(_playingJob);
}

void PerformancePlayerImplDummy::Pause() {
  host::log::Info("Pause {}", _loadedPerformance ? _loadedPerformance->DisplayName : std::string());
  _isPlaying = false;
  _playingStateChanged.Raise(false);
  CancelPlaying();
}

void PerformancePlayerImplDummy::Stop() {
  _isPlaying = false;
  _currentTime = 0;
  _playingStateChanged.Raise(false);
  CancelPlaying();
}

void PerformancePlayerImplDummy::Seek(float time) {
  host::log::Info("Seek {}", time);
  _currentTime = time;
}

host::Routine PerformancePlayerImplDummy::Playing(PerformancePlayerImplDummy* self) {
  const auto duration = static_cast<float>(self->_loadedPerformance->Duration);
  for (;;) {
    co_await host::Seconds(Step);
    // From 0 with a Duration of 2 the time goes 0.5, 1.0, 1.5 and then 2.0, which stops it. From
    // 1.75 the clamp gives 2 rather than 2.25.
    self->_currentTime = std::min(self->_currentTime + Step, duration);
    if (self->_currentTime >= duration) {
      self->Stop();
      co_return;
    }
  }
}

void PerformancePlayerImplDummy::CancelPlaying() {
  // The field is emptied before the cancel, so a further call finds null and does nothing.
  if (auto job = std::exchange(_playingJob, nullptr)) _asyncJobExecutor->Cancel(job);
}

}  // namespace TreskScripts::Performance
