#pragma once
// The one player of saved recordings, shared by every screen that plays one, so at most one sounds at a time
// and each screen can ask whether its recording is the one loaded. Main thread, events included.
#include "app/recordings/store/Performance.h"
#include "host/core/Event.h"

#include <optional>

namespace QUV::Audio {
class AudioPlayer;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace TreskScripts::Event {
class EventManager;
}

namespace TreskScripts::Performance {

class PerformancePlayer {
 public:
  virtual ~PerformancePlayer() = default;
  // A state to show, not a transition to count: a change may be reported more than once.
  virtual host::Event<bool>& PlayingStateChanged() = 0;
  virtual void Load(const Performance& performance) = 0;
  // With nothing loaded, the next Load starts playing.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // The recording stays loaded.
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  // The recording last loaded, kept after it ends or stops.
  virtual std::optional<Performance> GetLoadedPerformance() = 0;
  // Seconds from the start of the loaded file.
  virtual float GetCurrentTime() = 0;
  virtual void Seek(float time) = 0;
};

// Over the application's file player for recordings, whose reports it passes on unchanged besides its own.
// The device and event managers are required, as the graph hands them to every player, but this one asks
// nothing of them. The file player must outlive it.
class PerformancePlayerImpl final : public PerformancePlayer {
 public:
  PerformancePlayerImpl(QUV::Audio::AudioPlayer* soundPlayer,
                        const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                        TreskScripts::Event::EventManager* eventManager);

  host::Event<bool>& PlayingStateChanged() override { return _playingStateChanged; }
  void Load(const Performance& performance) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() override;
  std::optional<Performance> GetLoadedPerformance() override { return _loadedPerformance; }
  float GetCurrentTime() override;
  void Seek(float time) override;

 private:
  host::Event<bool> _playingStateChanged;
  QUV::Audio::AudioPlayer* _soundPlayer;
  std::optional<Performance> _loadedPerformance;
  bool _pendingPlay = false;
  host::Subscription _forwarding;
};

}  // namespace TreskScripts::Performance
