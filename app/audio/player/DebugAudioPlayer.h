#pragma once
// Development builds: every call of the wrapped player, and what it answers, in the log.
#include "app/audio/player/AudioPlayer.h"

#include <memory>

namespace QUV::Audio::Internal::Utils {

class DebugAudioPlayer final : public AudioPlayer {
 public:
  explicit DebugAudioPlayer(std::unique_ptr<AudioPlayer> wrappedAudioPlayer);

  host::Event<bool>& PlayingStateChanged() override { return _playingStateChanged; }
  void Load(const std::string& fileUri) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() override;
  float GetTotalTime() override;
  float GetCurrentTime() override;
  void Seek(float time) override;

 private:
  host::Event<bool> _playingStateChanged;
  std::unique_ptr<AudioPlayer> _wrappedAudioPlayer;
  host::Subscription _forward;
};

}  // namespace QUV::Audio::Internal::Utils
