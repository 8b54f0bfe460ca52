#pragma once
// The executor as a scene component: every routine of a job runs as a routine of this component's node, so
// the routines advance while it lives and stop, unanswered, when it is destroyed.
#include "host/scene/Component.h"
#include "kits/base-kit/async/AsyncJob.h"

#include <map>
#include <memory>
#include <vector>

namespace QUV::Kit::BaseKit::Async {

class AsyncJobExecutorBehaviour final : public host::Component, public AsyncJobExecutor {
 public:
  void Execute(const AsyncJobPtr& job) override;
  void Cancel(const AsyncJobPtr& job) override;

  // Routines started and neither ended nor cancelled.
  size_t RunningCount() const { return _running.size(); }

  struct RunningJob {
    std::weak_ptr<AsyncJob> Job;  // the job keeps itself alive through its runners
    host::RoutineId Runner;
    void Callback(bool success) const {
      if (auto job = Job.lock()) job->NotifyCallback(success);
    }
  };

 private:
  static host::Routine Runner(host::Routine task, AsyncJobPtr job, AsyncJobExecutorBehaviour* self,
                              std::shared_ptr<RunningJob> running);
  void ForgetIfAnswered(AsyncJob* job);
  // Every routine is recorded as running before its runner starts, so a routine that ends inside Execute,
  // or a callback that executes or cancels jobs from inside it, finds the tables consistent.
  std::map<RunningJob*, std::shared_ptr<RunningJob>> _running;
  std::map<AsyncJob*, std::pair<AsyncJobPtr, std::vector<std::shared_ptr<RunningJob>>>> _asyncJobLinker;
};

}  // namespace QUV::Kit::BaseKit::Async
