#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"

#include "host/core/Host.h"

namespace QUV::Kit::BaseKit::Async {

host::Routine AsyncJobExecutorBehaviour::Runner(host::Routine task, AsyncJobPtr job, AsyncJobExecutorBehaviour* self,
                                                std::shared_ptr<RunningJob> running) {
  co_await task;
  // The task ended. If it was cancelled meanwhile, its answer has been given already.
  if (self->_running.erase(running.get()) == 0) co_return;
  self->ForgetIfAnswered(job.get());
  running->Callback(true);
}

void AsyncJobExecutorBehaviour::Execute(const AsyncJobPtr& job) {
  if (!job || _asyncJobLinker.contains(job.get())) return;
  auto& tasks = job->GetTasks();
  std::vector<std::shared_ptr<RunningJob>> runs;
  runs.reserve(tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) runs.push_back(std::make_shared<RunningJob>(RunningJob{job, {}}));
  for (auto& r : runs) _running[r.get()] = r;
  _asyncJobLinker[job.get()] = {job, runs};
  for (size_t i = 0; i < runs.size(); ++i) {
    // A callback from an earlier routine may have cancelled the job already: then this one has answered.
    if (!_running.contains(runs[i].get())) continue;
    runs[i]->Runner = StartRoutine(Runner(std::move(tasks[i]), job, this, runs[i]), "AsyncJob");
  }
}

void AsyncJobExecutorBehaviour::ForgetIfAnswered(AsyncJob* job) {
  // A job whose routines have all answered is forgotten, so that the tables stay as small as the work under
  // way; executing it again finds nothing left to run and cannot fire its callback twice.
  auto it = _asyncJobLinker.find(job);
  if (it == _asyncJobLinker.end()) return;
  for (auto& r : it->second.second)
    if (_running.contains(r.get())) return;
  _asyncJobLinker.erase(it);
}

void AsyncJobExecutorBehaviour::Cancel(const AsyncJobPtr& job) {
  if (!job) return;
  auto it = _asyncJobLinker.find(job.get());
  if (it == _asyncJobLinker.end()) return;
  auto [keep, runs] = std::move(it->second);
  _asyncJobLinker.erase(it);
  for (auto& r : runs) {
    if (_running.erase(r.get()) == 0) continue;  // already ended
    // Stopping the runner frees the task with it (at its next suspension if it is the one running now).
    if (r->Runner) StopRoutine(r->Runner);
    r->Callback(false);
  }
}

}  // namespace QUV::Kit::BaseKit::Async
