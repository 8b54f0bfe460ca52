#pragma once
// A silent player of a 124.5 s track that only keeps time, for running without the native player. It
// advances in quarter seconds on a routine of the component it is given. Main thread.
#include "app/audio/player/AudioPlayer.h"
#include "host/core/Routine.h"

#include <optional>
#include <string>

namespace host {
class Component;
}

namespace QUV::Audio::Internal::Simulated {

class SimulatedAudioPlayer final : public AudioPlayer {
 public:
  static constexpr float TotalTime = 124.5f;

  explicit SimulatedAudioPlayer(host::Component* host);
  ~SimulatedAudioPlayer() override;

  host::Event<bool>& PlayingStateChanged() override { return _playingStateChanged; }
  void Load(const std::string& fileUri) override;
  // The operations below but IsPlaying raise InvalidOperation until a file is loaded.
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() override { return _currentPlayingJob.has_value(); }
  float GetTotalTime() override;
  float GetCurrentTime() override;
  void Seek(float time) override;

 private:
  static host::Routine Playing(SimulatedAudioPlayer* self);
  void RequireLoaded() const;
  void Halt();

  host::Event<bool> _playingStateChanged;
  host::Component* _host;
  std::optional<std::string> _loadedFile;
  std::optional<host::RoutineId> _currentPlayingJob;
  float _currentTime = 0;
};

}  // namespace QUV::Audio::Internal::Simulated
