#include "host/core/Host.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"

#include <algorithm>

namespace host {
namespace {
Host* g_current = nullptr;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(_mutex);
  _work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(_mutex);
    work.swap(_work);
  }
  for (auto& w : work) {
    try {
      w();
    } catch (...) {
      log::EscapedError("queued work", std::current_exception());
    }
  }
}

Host::Host(std::unique_ptr<ClockSource> clock) : _clock(std::move(clock)) {
  if (g_current) throw InvalidOperation("A host is already running");
  g_current = this;
  _startSeconds = _lastSeconds = _clock->Seconds();
  _time.wallMillis = _clock->WallMillis();
}

Host::~Host() {
  // What was built from the slots lets go of them first (the scenes free their nodes).
  _windingDown.Raise();
  // Then the slots, newest first, while the host is still current: their destructors may use it. Each leaves
  // the index before it is destroyed, so that what a later slot's destructor asks of an earlier one (a
  // registry asking for another) finds a fresh slot rather than freed memory.
  while (!_slots.empty()) {
    std::shared_ptr<void> last = std::move(_slots.back());
    _slots.pop_back();
    std::erase_if(_slotIndex, [&](const auto& entry) { return entry.second == last.get(); });
    last.reset();
  }
  _slotIndex.clear();
  g_current = nullptr;
}

Host& Host::Current() {
  if (!g_current) throw InvalidOperation("No host is running");
  return *g_current;
}

bool Host::Running() { return g_current != nullptr; }

Subscription Host::AddPhase(Phase phase, std::function<void()> work) {
  uint64_t id = _nextPhaseId++;
  auto& list = _phases[static_cast<size_t>(phase)];
  list.push_back({id, std::move(work)});
  return Subscription(
      [this, phase, id] { std::erase_if(_phases[static_cast<size_t>(phase)], [id](auto& w) { return w.id == id; }); });
}

void Host::Defer(Phase phase, std::function<void()> work) {
  size_t index = static_cast<size_t>(phase);
  // A phase that has already run this frame takes the work on the next frame.
  _deferred[index].push_back(std::move(work));
}

void Host::RunFrame() {
  double now = _clock->Seconds();
  double dt = std::clamp(now - _lastSeconds, 0.0, MaxDeltaTime);
  _lastSeconds = now;
  _time.frameCount++;
  _time.unscaledDeltaTime = dt;
  _time.unscaledTime += dt;
  _time.deltaTime = _paused ? 0.0 : dt * _time.timeScale;
  _time.time += _time.deltaTime;
  _time.realtimeSinceStartup = now - _startSeconds;
  _time.wallMillis = _clock->WallMillis();

  _inFrame = true;
  for (size_t p = 0; p < static_cast<size_t>(Phase::Count); ++p) {
    _currentPhase = static_cast<int>(p);
    if (p == static_cast<size_t>(Phase::Queued)) _queue.Drain();
    if (p == static_cast<size_t>(Phase::Routines)) _routines.Tick();
    // Copy the ids: a system may remove itself or others while it runs.
    std::vector<uint64_t> ids;
    for (auto& w : _phases[p]) ids.push_back(w.id);
    for (uint64_t id : ids) {
      auto& list = _phases[p];
      auto it = std::find_if(list.begin(), list.end(), [id](auto& w) { return w.id == id; });
      if (it == list.end()) continue;
      auto work = it->work;  // the system may unsubscribe while it runs
      try {
        work();
      } catch (...) {
        log::EscapedError("frame phase", std::current_exception());
      }
    }
    auto deferred = std::move(_deferred[p]);
    _deferred[p].clear();
    for (auto& w : deferred) {
      try {
        w();
      } catch (...) {
        log::EscapedError("deferred work", std::current_exception());
      }
    }
  }
  _currentPhase = -1;
  _inFrame = false;
}

void Host::Dispatch(const InputEvent& event) {
  try {
    _inputObserved.Raise(event);
    if (_input) _input(event);
  } catch (...) {
    log::EscapedError("input", std::current_exception());
  }
}

void Host::SetScreen(const ScreenInfo& screen) {
  _screen = screen;
  RequestPaint();
  _screenChanged.Raise(_screen);
}

void Host::SetFocus(bool focused) {
  if (_focused == focused) return;
  _focused = focused;
  _focusChanged.Raise(focused);
}

void Host::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  _pauseChanged.Raise(paused);
}

void Host::RenderAudio(float* interleaved, int frames) const {
  if (_audio) {
    _audio(interleaved, frames);
    return;
  }
  std::fill(interleaved, interleaved + 2 * frames, 0.0f);
}

void Host::Quit() {
  if (_quit) return;
  _quit = true;
  _quitting.Raise();
}

}  // namespace host
