/*
 * Forwards each operation to a native file player that is mixed into the application's output. The
 * native completion callback comes on another thread, so it only posts to the main-thread queue,
 * where the playing event is raised.
 */
#include "app/audio/player/AndroidAudioPlayer.h"

#include "host/core/Host.h"

namespace QUV::Audio::Internal::Android {

AndroidAudioPlayer::AndroidAudioPlayer()
    : _relay(std::make_shared<Relay>(Relay{this})), _output(QUVAudio::AudioOutput::Get()) {
  host::MainThreadQueue* queue = &host::Host::Current().Queue();
  std::weak_ptr<Relay> relay = _relay;
  // The callback holds a weak relay instead of this, so a completion that runs after the
  // destructor finds nothing to call.
  _nativePlayer = std::make_unique<host::sound::FilePlayer>([queue, relay] {
    queue->Post([relay] {
      if (auto alive = relay.lock()) alive->player->OnPlayerCompletion();
    });
  });
  _internalId = _nativePlayer->Id();
  _output->Add(_nativePlayer.get());
}

AndroidAudioPlayer::~AndroidAudioPlayer() {
  // The mix holds a bare pointer, so the source must leave it before the native player is
  // destroyed with the members.
  _output->Remove(_nativePlayer.get());
  _relay.reset();
}

void AndroidAudioPlayer::Load(const std::string& fileUri) { _nativePlayer->LoadFile(fileUri); }

void AndroidAudioPlayer::Play() {
  _nativePlayer->Play();
  _playingStateChanged.Raise(true);
}

void AndroidAudioPlayer::Pause() {
  _nativePlayer->Pause();
  _playingStateChanged.Raise(false);
}

void AndroidAudioPlayer::Stop() {
  _nativePlayer->Stop();
  _playingStateChanged.Raise(false);
}

bool AndroidAudioPlayer::IsPlaying() { return _nativePlayer->IsPlaying(); }
float AndroidAudioPlayer::GetTotalTime() { return _nativePlayer->GetTotalTime(); }
float AndroidAudioPlayer::GetCurrentTime() { return _nativePlayer->GetCurrentTime(); }
void AndroidAudioPlayer::Seek(float time) { _nativePlayer->Seek(time); }

void AndroidAudioPlayer::OnPlayerCompletion() { _playingStateChanged.Raise(false); }

}  // namespace QUV::Audio::Internal::Android
