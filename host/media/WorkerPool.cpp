/*
 * Worker threads share two queues, a running count and a stop flag under one mutex. Submit wakes
 * one worker, and the worker that finishes the last job wakes WaitIdle.
 */
#include "host/media/WorkerPool.h"

#include "host/core/Log.h"

#include <algorithm>

namespace host::media {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) _threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _urgent.clear();
    _normal.clear();
  }
  _wake.notify_all();
  for (auto& t : _threads) t.join();
}

void WorkerPool::Submit(std::function<void()> job, Priority priority) {
  {
    std::lock_guard lock(_mutex);
    (priority == Priority::Urgent ? _urgent : _normal).push_back(std::move(job));
  }
  _wake.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _running == 0 && _urgent.empty() && _normal.empty(); });
}

void WorkerPool::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stopping || !_urgent.empty() || !_normal.empty(); });
    if (_stopping) return;
    auto& queue = _urgent.empty() ? _normal : _urgent;
    auto job = std::move(queue.front());
    queue.pop_front();
    // Counted under the same lock that emptied the queue, so WaitIdle never sees a taken job as
    // neither queued nor running.
    ++_running;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      log::Error("background job failed: {}", e.what());
    }
    // Destroys the job's captures outside the lock and before the count drops, so they are gone
    // when WaitIdle returns.
    job = nullptr;
    lock.lock();
    --_running;
    if (_running == 0 && _urgent.empty() && _normal.empty()) _idle.notify_all();
  }
}

}  // namespace host::media
