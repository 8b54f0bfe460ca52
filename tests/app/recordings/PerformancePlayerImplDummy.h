#pragma once
// A player that plays nothing and only keeps time in half seconds on a job of the executor given, for
// running screens without sound. Main thread.
#include "app/recordings/player/PerformancePlayer.h"
#include "host/core/Routine.h"
#include "kits/base-kit/async/AsyncJob.h"

namespace TreskScripts::Performance {

class PerformancePlayerImplDummy final : public PerformancePlayer {
 public:
  static constexpr float Step = 0.5f;

  // Both must outlive it.
  PerformancePlayerImplDummy(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                             TreskScripts::Event::EventManager* eventManager);
  ~PerformancePlayerImplDummy() override;

  host::Event<bool>& PlayingStateChanged() override { return _playingStateChanged; }
  void Load(const Performance& performance) override;
  // Sends the played event of the records list.
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() override { return _isPlaying; }
  std::optional<Performance> GetLoadedPerformance() override { return _loadedPerformance; }
  float GetCurrentTime() override { return _currentTime; }
  void Seek(float time) override;

 private:
  static host::Routine Playing(PerformancePlayerImplDummy* self);
  void CancelPlaying();

  host::Event<bool> _playingStateChanged;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  TreskScripts::Event::EventManager* _eventManager;
  std::optional<Performance> _loadedPerformance;
  bool _isPlaying = false;
  float _currentTime = 0;
  QUV::Kit::BaseKit::Async::AsyncJobPtr _playingJob;
};

}  // namespace TreskScripts::Performance
