/*
 * Drives one player from button clicks and shows what it reports. Creation puts the test track on
 * disk, makes the player and subscribes to its playing event. That event, not the clicks, starts
 * and stops the per-frame routine that keeps the position text current. Seeks refresh the text
 * themselves, since the routine does not run while playback is stopped.
 */
#include "app/audio/demo/AudioPlayerScreen.h"

#include "app/audio/player/AudioPlayerFactory.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/ui/Text.h"

#include <fmt/format.h>

#include <random>

namespace QUV::Audio::Demo {

void AudioPlayerScreen::OnCreate() {
  if (!audioPlayerFactory) throw host::ArgumentError("AudioPlayerScreen needs its player factory");
  _testTrackPath = host::io::DataFolder() / "test-track.mp4";
  // A track already on disk is kept, even if the bytes held here have changed since.
  if (!std::filesystem::exists(_testTrackPath)) host::io::WriteFileAtomic(_testTrackPath, _testTrack);
  _audioPlayer = audioPlayerFactory->CreateAudioPlayer();
  _playingStateSubscription =
      _audioPlayer->PlayingStateChanged().Subscribe([this](bool playing) { OnPlayingStateChanged(playing); });
}

void AudioPlayerScreen::OnDestroy() { _playingStateSubscription.Reset(); }

void AudioPlayerScreen::OnLoadClicked() { _audioPlayer->Load("file://" + _testTrackPath.string()); }
void AudioPlayerScreen::OnPlayClicked() { _audioPlayer->Play(); }
void AudioPlayerScreen::OnPauseClicked() { _audioPlayer->Pause(); }
void AudioPlayerScreen::OnStopClicked() { _audioPlayer->Stop(); }

void AudioPlayerScreen::OnSeekRandomClicked() {
  static std::mt19937 random{std::random_device{}()};
  float total = _audioPlayer->GetTotalTime();
  // The distribution needs an upper bound no lower than 0; a total of 0 or less seeks to 0.
  _audioPlayer->Seek(std::uniform_real_distribution<float>(0, std::max(total, 0.0f))(random));
  RefreshPositions();
}

void AudioPlayerScreen::OnSeekNearEndClicked() {
  _audioPlayer->Seek(_audioPlayer->GetTotalTime() - 2);
  RefreshPositions();
}

std::string AudioPlayerScreen::PositionsText(float current, float total) {
  // The cast drops the fraction: 1 of 8 seconds is 12.5 and shows 12%. A total of 0 shows 0%
  // instead of dividing by it.
  int percent = total > 0 ? static_cast<int>(current / total * 100) : 0;
  return fmt::format("Positions: {}% {} / {}", percent, current, total);
}

void AudioPlayerScreen::RefreshPositions() {
  if (_positions) _positions->SetText(PositionsText(_audioPlayer->GetCurrentTime(), _audioPlayer->GetTotalTime()));
}

host::Routine AudioPlayerScreen::UpdatePositions(AudioPlayerScreen* self) {
  while (true) {
    self->RefreshPositions();
    co_await host::NextFrame();
  }
}

void AudioPlayerScreen::OnPlayingStateChanged(bool playing) {
  if (_playingState) _playingState->SetText(std::string("Playing state: ") + (playing ? "True" : "False"));
  // Playing may be reported twice in a row; the held id keeps a second routine from starting.
  if (playing && !_updatePositionsJob) {
    _updatePositionsJob = StartRoutine(UpdatePositions(this), "AudioPlayerScreen positions");
  } else if (!playing && _updatePositionsJob) {
    // The id is cleared as it is handed over, so the next start can launch a new routine.
    StopRoutine(*std::exchange(_updatePositionsJob, std::nullopt));
  }
  RefreshPositions();
}

}  // namespace QUV::Audio::Demo
