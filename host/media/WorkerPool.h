#pragma once
// A few threads that run jobs, urgent ones first. Decoding a pack is the main client: one file per job.
// Any thread may submit; the destructor waits for jobs under way and drops the ones not started.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host::media {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  enum class Priority { Urgent, Normal };
  void Submit(std::function<void()> job, Priority priority = Priority::Normal);
  // Blocks until no job is queued or running.
  void WaitIdle();
  int Threads() const { return static_cast<int>(_threads.size()); }

 private:
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<std::function<void()>> _urgent, _normal;
  int _running = 0;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace host::media
