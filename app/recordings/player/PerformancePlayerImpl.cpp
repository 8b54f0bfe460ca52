/*
 * Plays saved recordings through the file player and remembers the one last loaded. A play asked
 * for before anything is loaded is held as a flag, which counts as playing until the next load
 * starts it or a pause or stop cancels it. Listeners hear both the reports raised here and those
 * forwarded from the file player.
 */
#include "app/audio/player/AudioPlayer.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Performance {

PerformancePlayerImpl::PerformancePlayerImpl(QUV::Audio::AudioPlayer* soundPlayer,
                                             const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                             TreskScripts::Event::EventManager* eventManager)
    : _soundPlayer(soundPlayer) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(soundPlayer);
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager);
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(eventManager);
  // The file player reports the end of a track on the main thread already.
  _forwarding =
      _soundPlayer->PlayingStateChanged().Subscribe([this](bool playing) { _playingStateChanged.Raise(playing); });
}

void PerformancePlayerImpl::Load(const Performance& performance) {
  _loadedPerformance = performance;
  _soundPlayer->Load("file://" + performance.AudioFilePath);
  if (_pendingPlay) {
    _soundPlayer->Play();
    _pendingPlay = false;
  }
}

void PerformancePlayerImpl::Play() {
  // Raised even when nothing is loaded, to agree with IsPlaying, which is already true for a held
  // play.
  _playingStateChanged.Raise(true);
  if (_loadedPerformance)
    _soundPlayer->Play();
  else
    _pendingPlay = true;
}

void PerformancePlayerImpl::Pause() {
  _pendingPlay = false;
  _soundPlayer->Pause();
  _playingStateChanged.Raise(false);
}

void PerformancePlayerImpl::Stop() {
  _pendingPlay = false;
  // After a pause the file player may be silent already; it is then left alone, but listeners
  // still get their false.
  if (_soundPlayer->IsPlaying()) _soundPlayer->Stop();
  _playingStateChanged.Raise(false);
}

bool PerformancePlayerImpl::IsPlaying() { return _pendingPlay || _soundPlayer->IsPlaying(); }

float PerformancePlayerImpl::GetCurrentTime() { return _soundPlayer->GetCurrentTime(); }

void PerformancePlayerImpl::Seek(float time) { _soundPlayer->Seek(time); }

}  // namespace TreskScripts::Performance
