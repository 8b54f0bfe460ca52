#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/threading/ThreadedJobExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace host;
using namespace QUV::Kit::BaseKit::Threading;

namespace {
struct Anchor : Component {};

struct CountingJob : IThreadedJob {
  std::atomic<bool> executed{false};
  std::atomic<bool> gate{true};  // Execute waits while it is closed
  std::thread::id finishedOn;
  int finished = 0;
  void Execute() override {
    while (!gate) std::this_thread::yield();
    executed = true;
  }
  void Finished() override {
    finishedOn = std::this_thread::get_id();
    ++finished;
  }
};
}  // namespace

TEST(ThreadedJobExecutor, FinishesOnTheMainThreadOnceAndNotAfterCancel) {
  Host host(std::make_unique<SimulatedClock>());
  SceneManager::Get().Register("Main", [](Scene& s) { s.AddRoot("Anchor").AddComponent<Anchor>(); });
  Scene& scene = SceneManager::Get().LoadNow("Main");
  ThreadedJobExecutor executor(scene.Root(0).GetComponent<Anchor>());

  auto job = std::make_shared<CountingJob>();
  executor.LaunchJob(job, true);
  EXPECT_THROW(
      {
        if (!job->executed)
          executor.LaunchJob(job, true);
        else
          throw ArgumentError("finished before the second launch");
      },
      ArgumentError);
  // The worker is real; frames pass until its completion is handed back.
  for (int i = 0; i < 100000 && job->finished == 0; ++i) {
    host.RunFrame();
    std::this_thread::yield();
  }
  EXPECT_EQ(job->finished, 1);
  EXPECT_EQ(job->finishedOn, std::this_thread::get_id());
  EXPECT_FALSE(host.Queue().Busy());

  auto cancelled = std::make_shared<CountingJob>();
  cancelled->gate = false;  // still working when it is cancelled
  executor.LaunchJob(cancelled, true);
  executor.CancelJob(cancelled);
  cancelled->gate = true;
  for (int i = 0; i < 1000 && !cancelled->executed; ++i) std::this_thread::yield();
  for (int i = 0; i < 10; ++i) host.RunFrame();
  EXPECT_EQ(cancelled->finished, 0);
}
