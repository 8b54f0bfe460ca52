#pragma once
// The thread the mediation stand-in calls its listeners on. Work runs in the order it was handed over.
#include "host/core/Log.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace host::sdk::ads {

class SdkThread {
 public:
  SdkThread() : _thread([this] { Loop(); }) {}
  ~SdkThread() { Stop(); }
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Any thread.
  void Run(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
    _wake.notify_all();
  }
  // Blocks until everything handed over so far has run.
  void Wait() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (_work.empty() && !_running) || _stopping; });
  }
  void Stop() {
    {
      std::lock_guard lock(_mutex);
      if (_stopping) return;
      _stopping = true;
      _wake.notify_all();
    }
    _thread.join();
  }

 private:
  void Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return !_work.empty() || _stopping; });
      if (_stopping) break;
      auto work = std::move(_work.front());
      _work.pop_front();
      _running = true;
      lock.unlock();
      try {
        work();
      } catch (const std::exception& e) {
        log::Error("Mediation: a listener failed: {}", e.what());
      }
      lock.lock();
      _running = false;
      _idle.notify_all();
    }
    _idle.notify_all();
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<std::function<void()>> _work;
  bool _running = false;
  bool _stopping = false;
  std::thread _thread;  // last: it starts once the rest is ready
};

}  // namespace host::sdk::ads
