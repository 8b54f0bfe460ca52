#pragma once
// Runs a job on a worker thread of its own and hands its completion back to the main thread, oldest first,
// at most one frame after the worker ended. Nothing in the application constructs one today; it is kept for
// kits that need a blocking call off the frame.
#include "host/scene/Component.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QUV::Kit::BaseKit::Threading {

class IThreadedJob {
 public:
  virtual ~IThreadedJob() = default;
  virtual void Execute() = 0;   // on the worker thread
  virtual void Finished() = 0;  // on the main thread, or on the worker when asked so
};

class IThreadedJobHandler {
 public:
  virtual ~IThreadedJobHandler() = default;
  virtual void LaunchJob(const std::shared_ptr<IThreadedJob>& job, bool callFinishedOnMainThread) = 0;
  virtual void CancelJob(const std::shared_ptr<IThreadedJob>& jobToCancel) = 0;
};

class ThreadedJobExecutor final : public IThreadedJobHandler {
 public:
  // Starts the hand-back routine on the host component at once.
  explicit ThreadedJobExecutor(host::Component* host);
  ~ThreadedJobExecutor() override;

  void LaunchJob(const std::shared_ptr<IThreadedJob>& job, bool callFinishedOnMainThread) override;
  // The worker is not interrupted; its completion is simply never delivered.
  void CancelJob(const std::shared_ptr<IThreadedJob>& jobToCancel) override;

  struct ThreadedJobWrapper {
    std::shared_ptr<IThreadedJob> Job;
    bool callFinishedOnMainThread = true;
    bool cancelled = false;
    std::thread Thread;
  };

 private:
  struct Shared;
  static host::Routine HandBack(std::shared_ptr<Shared> shared);
  static void Work(const std::shared_ptr<Shared>& shared, const std::shared_ptr<ThreadedJobWrapper>& wrapper);

  std::shared_ptr<Shared> _shared;
};

}  // namespace QUV::Kit::BaseKit::Threading
