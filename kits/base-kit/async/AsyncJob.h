#pragma once
// AsyncJob: one or more routines run side by side, and one completion callback that fires once, after
// every routine has answered, with true only if none was cancelled. A job is built for one execution.
#include "host/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace QUV::Kit::BaseKit::Async {

class AsyncJob {
 public:
  using Callback = std::function<void(bool success)>;

  AsyncJob(host::Routine task, Callback callback = {});
  AsyncJob(std::vector<host::Routine> tasks, Callback callback = {});

  // The job's own routines, in the order given. An executor takes them out when it starts them.
  std::vector<host::Routine>& GetTasks() { return _tasks; }

  // One routine's answer; called by the executor.
  void NotifyCallback(bool success);

 private:
  std::vector<host::Routine> _tasks;
  size_t _taskCount = 0;
  Callback _callback;
  int32_t _answerReceived = 0;
  bool _tasksSuccess = true;
};

using AsyncJobPtr = std::shared_ptr<AsyncJob>;

template <class... A>
AsyncJobPtr MakeJob(A&&... args) {
  return std::make_shared<AsyncJob>(std::forward<A>(args)...);
}

class AsyncJobExecutor {
 public:
  virtual ~AsyncJobExecutor() = default;
  // Starts every routine of the job; a job this executor started and has not cancelled is left alone.
  virtual void Execute(const AsyncJobPtr& job) = 0;
  // Stops every routine of the job that still runs, each answering false.
  virtual void Cancel(const AsyncJobPtr& job) = 0;
};

}  // namespace QUV::Kit::BaseKit::Async
