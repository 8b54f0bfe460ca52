/*
 * Keeps a playing position without making sound: a routine on the host component adds a quarter
 * second at a time, and the stored routine id doubles as the "is playing" flag. Play starts the
 * routine, Pause and Stop end it through Halt, and at the end of the track it clears the id
 * itself. Listeners hear of these changes through the one event.
 */
#include "tests/app/audio/SimulatedAudioPlayer.h"

#include "host/core/Errors.h"
#include "host/scene/Component.h"

#include <algorithm>

namespace QUV::Audio::Internal::Simulated {

SimulatedAudioPlayer::SimulatedAudioPlayer(host::Component* host) : _host(host) {}

SimulatedAudioPlayer::~SimulatedAudioPlayer() {
  // The routine holds a plain pointer to this player, so it must not outlive it; the component has
  // to be there still.
  if (_currentPlayingJob) _host->StopRoutine(*_currentPlayingJob);
}

void SimulatedAudioPlayer::RequireLoaded() const {
  if (!_loadedFile) throw host::InvalidOperation("No files are loaded.");
}

void SimulatedAudioPlayer::Halt() {
  if (_currentPlayingJob) _host->StopRoutine(*std::exchange(_currentPlayingJob, std::nullopt));
}

void SimulatedAudioPlayer::Load(const std::string& fileUri) {
  // Stop needs a loaded file, which a running job guarantees, as Play refuses to start without
  // one.
  if (_currentPlayingJob) Stop();
  _loadedFile = fileUri;
}

void SimulatedAudioPlayer::Play() {
  RequireLoaded();
  if (_currentPlayingJob) return;
  _playingStateChanged.Raise(true);
  _currentPlayingJob = _host->StartRoutine(Playing(this), "SimulatedAudioPlayer");
}

host::Routine SimulatedAudioPlayer::Playing(SimulatedAudioPlayer* self) {
  while (true) {
    co_await host::Seconds(0.25);
    self->_currentTime += 0.25f;
    // Step 498 lands exactly on 124.5 and goes on; step 499, at 124.75, ends the track.
    if (self->_currentTime > TotalTime) {
      self->_currentTime = 0;
      // Cleared before the event, so that a listener finds IsPlaying false and may call Play
      // again.
      self->_currentPlayingJob.reset();
      self->_playingStateChanged.Raise(false);
      co_return;
    }
  }
}

void SimulatedAudioPlayer::Pause() {
  RequireLoaded();
  Halt();
  // Raised even when nothing was playing; unlike Stop, the position stays.
  _playingStateChanged.Raise(false);
}

void SimulatedAudioPlayer::Stop() {
  RequireLoaded();
  Halt();
  _currentTime = 0;
  _playingStateChanged.Raise(false);
}

float SimulatedAudioPlayer::GetTotalTime() {
  RequireLoaded();
  return TotalTime;
}

float SimulatedAudioPlayer::GetCurrentTime() {
  RequireLoaded();
  return _currentTime;
}

void SimulatedAudioPlayer::Seek(float time) {
  RequireLoaded();
  _currentTime = std::clamp(time, 0.0f, TotalTime);
}

}  // namespace QUV::Audio::Internal::Simulated
