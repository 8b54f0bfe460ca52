/*
 * Runs each launched job on a detached thread and passes completions meant for the main thread
 * through a queue that a routine drains once per frame. The entry in runningJobs decides who
 * settles a job: its worker and CancelJob both try to remove it under runningLock, and the one
 * that succeeds sees to the EndWork that answers LaunchJob's BeginWork. The worker leaves that
 * call to the routine when it queues the wrapper.
 */
#include "kits/base-kit/threading/ThreadedJobExecutor.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "kits/base-kit/utils/Precondition.h"

#include <deque>

namespace QUV::Kit::BaseKit::Threading {

// Shared with the workers, which may outlive the executor: they then find it closed.
struct ThreadedJobExecutor::Shared {
  std::mutex runningLock;  // _runningJobs
  std::map<IThreadedJob*, std::shared_ptr<ThreadedJobWrapper>> runningJobs;
  std::mutex finishedLock;  // _finishedJobs; never held together with runningLock
  std::deque<std::shared_ptr<ThreadedJobWrapper>> finishedJobs;
  bool closed = false;  // under runningLock
};

ThreadedJobExecutor::ThreadedJobExecutor(host::Component* host) : _shared(std::make_shared<Shared>()) {
  Utils::Precondition::CheckNotNull(host);
  host->StartRoutine(HandBack(_shared), "ThreadedJobExecutor");
}

// Closing does not wait for the workers; they hold Shared themselves and skip Finished when they
// find the flag set.
ThreadedJobExecutor::~ThreadedJobExecutor() {
  std::lock_guard lock(_shared->runningLock);
  _shared->closed = true;
}

void ThreadedJobExecutor::LaunchJob(const std::shared_ptr<IThreadedJob>& job, bool callFinishedOnMainThread) {
  Utils::Precondition::CheckNotNull(job);
  auto wrapper = std::make_shared<ThreadedJobWrapper>();
  wrapper->Job = job;
  wrapper->callFinishedOnMainThread = callFinishedOnMainThread;
  {
    std::lock_guard lock(_shared->runningLock);
    // The key is the job's address, so a job cannot be launched again while its entry is there.
    // The throw comes before BeginWork, so a refused launch leaves no work to end.
    if (!_shared->runningJobs.emplace(job.get(), wrapper).second)
      throw host::ArgumentError("An item with the same key has already been added.");
  }
  host::Host::Current().Queue().BeginWork();
  wrapper->Thread = std::thread(&ThreadedJobExecutor::Work, _shared, wrapper);
  wrapper->Thread.detach();
}

void ThreadedJobExecutor::Work(const std::shared_ptr<Shared>& shared,
                               const std::shared_ptr<ThreadedJobWrapper>& wrapper) {
  wrapper->Job->Execute();
  bool mine = false, closed = false;
  {
    std::lock_guard lock(shared->runningLock);
    auto it = shared->runningJobs.find(wrapper->Job.get());
    // A job cancelled and then launched again has a new wrapper under the same address; comparing
    // wrappers keeps the first worker from ending the second run.
    if (it != shared->runningJobs.end() && it->second == wrapper) {
      shared->runningJobs.erase(it);
      mine = true;
      closed = shared->closed;
    }
  }
  if (!mine) return;  // cancelled: CancelJob settled the accounts
  if (!closed && wrapper->callFinishedOnMainThread) {
    std::lock_guard lock(shared->finishedLock);
    shared->finishedJobs.push_back(wrapper);  // the hand-back ends the work
    return;
  }
  if (!closed) wrapper->Job->Finished();
  if (host::Host::Running()) host::Host::Current().Queue().EndWork();
}

host::Routine ThreadedJobExecutor::HandBack(std::shared_ptr<Shared> shared) {
  for (;;) {
    {
      std::lock_guard lock(shared->finishedLock);
      while (!shared->finishedJobs.empty()) {
        auto wrapper = std::move(shared->finishedJobs.front());
        shared->finishedJobs.pop_front();
        host::Host::Current().Queue().EndWork();
        wrapper->Job->Finished();
      }
    }
    co_await host::NextFrame();
  }
}

void ThreadedJobExecutor::CancelJob(const std::shared_ptr<IThreadedJob>& jobToCancel) {
  if (!jobToCancel) return;
  std::shared_ptr<ThreadedJobWrapper> cancelled;
  {
    std::lock_guard lock(_shared->runningLock);
    auto it = _shared->runningJobs.find(jobToCancel.get());
    // Without an entry there is nothing to settle here; a completion that is already queued is
    // still delivered.
    if (it == _shared->runningJobs.end()) return;
    cancelled = it->second;
    cancelled->cancelled = true;
    _shared->runningJobs.erase(it);
  }
  host::Host::Current().Queue().EndWork();
}

}  // namespace QUV::Kit::BaseKit::Threading
