/*
 * Passes each call to the player it owns and logs it. Commands are logged before they are
 * forwarded, so the line exists even if the call throws; queries are asked first, because their
 * line carries the answer. The wrapped player's playing events are raised again on this object's
 * own event.
 */
#include "app/audio/player/DebugAudioPlayer.h"

#include "host/core/Log.h"

namespace QUV::Audio::Internal::Utils {

DebugAudioPlayer::DebugAudioPlayer(std::unique_ptr<AudioPlayer> wrappedAudioPlayer)
    : _wrappedAudioPlayer(std::move(wrappedAudioPlayer)) {
  // The subscription is declared after the wrapped player, so it is destroyed first, while the
  // event it listens to still exists.
  _forward = _wrappedAudioPlayer->PlayingStateChanged().Subscribe(
      [this](bool playing) { _playingStateChanged.Raise(playing); });
}

void DebugAudioPlayer::Load(const std::string& fileUri) {
  host::log::Info("AudioPlayer | Load {}", fileUri);
  _wrappedAudioPlayer->Load(fileUri);
}

void DebugAudioPlayer::Play() {
  host::log::Info("AudioPlayer | Play");
  _wrappedAudioPlayer->Play();
}

void DebugAudioPlayer::Pause() {
  host::log::Info("AudioPlayer | Pause");
  _wrappedAudioPlayer->Pause();
}

void DebugAudioPlayer::Stop() {
  host::log::Info("AudioPlayer | Stop");
  _wrappedAudioPlayer->Stop();
}

bool DebugAudioPlayer::IsPlaying() {
  bool playing = _wrappedAudioPlayer->IsPlaying();
  host::log::Info("AudioPlayer | IsPlaying ? {}", playing ? "True" : "False");
  return playing;
}

float DebugAudioPlayer::GetTotalTime() {
  float total = _wrappedAudioPlayer->GetTotalTime();
  host::log::Info("AudioPlayer | GetTotalTime ? {}", total);
  return total;
}

// A screen that polls the position each frame adds a line here each frame.
float DebugAudioPlayer::GetCurrentTime() {
  float current = _wrappedAudioPlayer->GetCurrentTime();
  host::log::Info("AudioPlayer | GetCurrentTime ? {}", current);
  return current;
}

void DebugAudioPlayer::Seek(float time) {
  host::log::Info("AudioPlayer | Seek {}", time);
  _wrappedAudioPlayer->Seek(time);
}

}  // namespace QUV::Audio::Internal::Utils
