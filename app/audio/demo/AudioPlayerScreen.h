#pragma once
// A bench for the file player, reached from no screen of the application: load, play, pause, stop and two
// seeks on a test track, with the playing state and the position shown. Main thread.
#include "app/audio/player/AudioPlayer.h"
#include "host/scene/Component.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace host::ui {
class Text;
}

namespace QUV::Audio {
class AudioPlayerFactory;
}

namespace QUV::Audio::Demo {

class AudioPlayerScreen final : public host::Component {
 public:
  AudioPlayerFactory* audioPlayerFactory = nullptr;
  host::ui::Text* _playingState = nullptr;
  host::ui::Text* _positions = nullptr;
  // The track's bytes, written to the data folder once.
  std::string _testTrack;

  void OnLoadClicked();
  void OnPlayClicked();
  void OnPauseClicked();
  void OnStopClicked();
  void OnSeekRandomClicked();
  void OnSeekNearEndClicked();

  // "Positions: 40% 2 / 5"
  static std::string PositionsText(float current, float total);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static host::Routine UpdatePositions(AudioPlayerScreen* self);
  void OnPlayingStateChanged(bool playing);
  void RefreshPositions();

  std::unique_ptr<AudioPlayer> _audioPlayer;
  std::optional<host::RoutineId> _updatePositionsJob;
  std::filesystem::path _testTrackPath;
  host::Subscription _playingStateSubscription;
};

}  // namespace QUV::Audio::Demo
