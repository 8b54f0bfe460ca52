#pragma once
// The running host: the frame loop, its clocks and routines, the queue from other threads, process-wide
// slots and the screen. Exactly one host runs at a time; everything process-wide lives in one of its slots
// and dies with it, so a test can start the application twice in one process.
#include "host/core/Clock.h"
#include "host/core/Event.h"
#include "host/core/Input.h"
#include "host/core/Routine.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace host {

// The steps of a frame, in order.
enum class Phase { Input, Queued, Start, Update, Routines, Animate, Layout, Paint, Free, Count };

struct ScreenInfo {
  int width = 540;  // window pixels
  int height = 1080;
  float dpi = 160;
  // The safe area in window pixels, y downwards.
  int safeX = 0, safeY = 0, safeWidth = 540, safeHeight = 1080;
};

// Work handed to the main thread from other threads; run in order once per frame.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  void Drain();
  // Background work under way (a request, a decode): rondix-drive then runs no faster than real time.
  void BeginWork() { ++_busy; }
  void EndWork() { --_busy; }
  bool Busy() const { return _busy.load() > 0; }

 private:
  std::mutex _mutex;
  std::deque<std::function<void()>> _work;
  std::atomic<int> _busy{0};
};

class Host {
 public:
  explicit Host(std::unique_ptr<ClockSource> clock = std::make_unique<SystemClock>());
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The running host; raises InvalidOperation when none runs.
  static Host& Current();
  static bool Running();

  // Runs one frame: time advances from the clock source (at most MaxDeltaTime), then every phase.
  void RunFrame();
  static constexpr double MaxDeltaTime = 1.0 / 3.0;

  const FrameTime& Time() const { return _time; }
  ClockSource& Clock() { return *_clock; }
  RoutineScheduler& Routines() { return _routines; }
  MainThreadQueue& Queue() { return _queue; }
  bool InFrame() const { return _inFrame; }

  // Work a system does in a phase of every frame. Systems run in the order they were added.
  [[nodiscard]] Subscription AddPhase(Phase phase, std::function<void()> work);
  // Work to do once, in the given phase of the current frame or, if it has passed, of the next.
  void Defer(Phase phase, std::function<void()> work);

  // Input is dispatched as it arrives, not at the next frame.
  void SetInputHandler(std::function<void(const InputEvent&)> handler) { _input = std::move(handler); }
  void Dispatch(const InputEvent& event);
  // Every input event, seen before the handler takes it; for overlays that watch without taking part.
  Event<const InputEvent&>& InputObserved() { return _inputObserved; }

  const ScreenInfo& Screen() const { return _screen; }
  void SetScreen(const ScreenInfo& screen);
  Event<const ScreenInfo&>& ScreenChanged() { return _screenChanged; }

  // Focus and pause, as the window reports them.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  bool Focused() const { return _focused; }
  bool Paused() const { return _paused; }
  Event<bool>& FocusChanged() { return _focusChanged; }
  Event<bool>& PauseChanged() { return _pauseChanged; }

  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }
  int TargetFrameRate() const { return _targetFrameRate; }

  void Quit();
  bool QuitRequested() const { return _quit; }
  Event<>& Quitting() { return _quitting; }
  // Raised once as the host is destroyed, before any slot goes: what was built from the slots' services (the
  // scenes and their composition roots) lets go of it while every slot still stands.
  Event<>& WindingDown() { return _windingDown; }
  // Work that must end before the process does (saving what the user made) holds the quit; the loops go on
  // running frames until every hold is released.
  void HoldQuit() { ++_quitHolds; }
  void ReleaseQuit() {
    if (_quitHolds > 0) --_quitHolds;
  }
  bool QuitHeld() const { return _quitHolds > 0; }

  // Something changed that must be painted; the device skips frames where nothing asked.
  void RequestPaint() { _paintRequested = true; }

  // The whole sound output: renders the next `frames` frames of 48 kHz interleaved stereo float. The sound
  // system sets it; the audio device calls it on its own thread, rondix-drive on the main thread. Set it
  // before the device opens and never change it while the device runs.
  using AudioSource = std::function<void(float* interleaved, int frames)>;
  void SetAudioSource(AudioSource source) { _audio = std::move(source); }
  void RenderAudio(float* interleaved, int frames) const;
  static constexpr int AudioRate = 48000;

  // Process-wide state, made on first use and destroyed with the host in the reverse order.
  template <class T>
  T& Slot() {
    auto key = std::type_index(typeid(T));
    auto it = _slotIndex.find(key);
    if (it != _slotIndex.end()) return *static_cast<T*>(it->second);
    auto owned = std::shared_ptr<T>(new T());
    T* raw = owned.get();
    _slots.emplace_back(std::move(owned));
    _slotIndex[key] = raw;
    return *raw;
  }

 private:
  std::unique_ptr<ClockSource> _clock;
  FrameTime _time;
  double _lastSeconds = 0;
  double _startSeconds = 0;
  RoutineScheduler _routines{_time};
  MainThreadQueue _queue;
  struct PhaseWork {
    uint64_t id;
    std::function<void()> work;
  };
  std::array<std::vector<PhaseWork>, static_cast<size_t>(Phase::Count)> _phases;
  std::array<std::vector<std::function<void()>>, static_cast<size_t>(Phase::Count)> _deferred;
  uint64_t _nextPhaseId = 1;
  int _currentPhase = -1;
  bool _inFrame = false;
  std::function<void(const InputEvent&)> _input;
  Event<const InputEvent&> _inputObserved;
  ScreenInfo _screen;
  Event<const ScreenInfo&> _screenChanged;
  bool _focused = true, _paused = false;
  Event<bool> _focusChanged, _pauseChanged;
  int _targetFrameRate = 60;
  bool _quit = false;
  int _quitHolds = 0;
  Event<> _quitting;
  Event<> _windingDown;
  bool _paintRequested = true;
  AudioSource _audio;
  std::vector<std::shared_ptr<void>> _slots;
  std::unordered_map<std::type_index, void*> _slotIndex;
};

}  // namespace host
