#pragma once
// The player over the native file player, heard through the application's output. It keeps no playing
// state of its own and raises its events right after each call, without asking whether the track plays.
// The end of a track is noticed on the player's decoder thread and raised on the main thread on the next
// frame.
#include "app/audio/output/AudioOutput.h"
#include "app/audio/player/AudioPlayer.h"
#include "host/sound/FilePlayer.h"

#include <memory>
#include <string>

namespace QUV::Audio::Internal::Android {

// What the native player calls when a track has played to its end.
class CompletionCallback {
 public:
  virtual ~CompletionCallback() = default;
  virtual void OnPlayerCompletion() = 0;
};

class AndroidAudioPlayer final : public AudioPlayer, public CompletionCallback {
 public:
  AndroidAudioPlayer();
  ~AndroidAudioPlayer() override;
  AndroidAudioPlayer(const AndroidAudioPlayer&) = delete;
  AndroidAudioPlayer& operator=(const AndroidAudioPlayer&) = delete;

  host::Event<bool>& PlayingStateChanged() override { return _playingStateChanged; }
  void Load(const std::string& fileUri) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() override;
  float GetTotalTime() override;
  float GetCurrentTime() override;
  void Seek(float time) override;

  // Main thread, on the frame after the decoder thread noticed the end.
  void OnPlayerCompletion() override;

 private:
  struct Relay {
    AndroidAudioPlayer* player;
  };

  host::Event<bool> _playingStateChanged;
  std::string _internalId;
  // Completions still queued when the player goes find it gone.
  std::shared_ptr<Relay> _relay;
  std::shared_ptr<QUVAudio::AudioOutput> _output;
  std::unique_ptr<host::sound::FilePlayer> _nativePlayer;
};

}  // namespace QUV::Audio::Internal::Android
