/*
 * Checks how a job of one or more routines runs and reports: true once when its last routine ends,
 * false when it is cancelled while one still runs, and no answer when the executor is destroyed.
 * The fixture loads a scene holding the executor and steps a simulated clock, so a routine that
 * waits n frames ends on the nth. Answers collects what the callback was told, which makes double
 * or missing answers visible.
 */
#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/utils/Precondition.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace host;
using namespace QUV::Kit::BaseKit::Async;

namespace {

struct Fixture {
  // The host below takes ownership through its unique_ptr; this pointer only serves to advance the
  // time. It has to be declared before host, which is built from it.
  SimulatedClock* clock = new SimulatedClock();
  Host host{std::unique_ptr<ClockSource>(clock)};
  Scene* scene = nullptr;
  AsyncJobExecutorBehaviour* executor = nullptr;
  Fixture() {
    // The setup function runs during LoadNow, so executor is null until the scene has been loaded.
    SceneManager::Get().Register(
        "Main", [this](Scene& s) { executor = &s.AddRoot("Executor").AddComponent<AsyncJobExecutorBehaviour>(); });
    scene = &SceneManager::Get().LoadNow("Main");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Time moves before the frame runs, so the frame sees the new time.
      clock->Advance(1.0 / 60);
      host.RunFrame();
    }
  }
};

// The counter goes up only if the routine reaches its end, which tells a finished routine from one
// stopped on the way. A null counter is allowed.
Routine Frames(int n, int* ended) {
  for (int i = 0; i < n; ++i) co_await NextFrame();
  if (ended) ++*ended;
}

// Never waits for a frame, so it is over before Execute returns.
Routine AtOnce() { co_return; }

struct Answers {
  std::vector<bool> seen;
  // The callback holds this, so the Answers object must outlive the jobs that report to it.
  AsyncJob::Callback Record() {
    return [this](bool ok) { seen.push_back(ok); };
  }
};

}  // namespace

TEST(AsyncJob, ThreeRoutinesAnswerOnceWithTrueAfterTheLast) {
  Fixture f;
  Answers a;
  int ended = 0;
  std::vector<Routine> tasks;
  tasks.push_back(Frames(1, &ended));
  tasks.push_back(Frames(3, &ended));
  tasks.push_back(Frames(2, &ended));
  auto job = MakeJob(std::move(tasks), a.Record());
  f.executor->Execute(job);
  f.executor->Execute(job);  // already running: nothing happens
  // The count is of routines, not jobs: one job with three routines gives 3, and the repeated
  // Execute adds none.
  EXPECT_EQ(f.executor->RunningCount(), 3u);
  // After two frames the routines of one and two frames have ended, but the one of three still
  // runs, so there is no answer yet.
  f.Frames(2);
  EXPECT_TRUE(a.seen.empty());
  f.Frames(1);
  EXPECT_EQ(a.seen, std::vector<bool>{true});
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(f.executor->RunningCount(), 0u);
}

TEST(AsyncJob, CancelAnswersFalseForWhatStillRunsAndNothingAfterTheEnd) {
  Fixture f;
  Answers partly, done;
  int ended = 0;
  std::vector<Routine> tasks;
  tasks.push_back(Frames(1, &ended));
  tasks.push_back(Frames(10, &ended));
  auto job = MakeJob(std::move(tasks), partly.Record());
  f.executor->Execute(job);
  f.Frames(2);
  f.executor->Cancel(job);
  // One of the two routines had already ended, yet the job as a whole answers false, and does so
  // inside Cancel.
  EXPECT_EQ(partly.seen, std::vector<bool>{false});
  f.Frames(20);
  EXPECT_EQ(ended, 1);  // the cancelled routine never reached its end

  auto finished = MakeJob(Frames(1, nullptr), done.Record());
  f.executor->Execute(finished);
  f.Frames(2);
  // The job has already answered true, so a late Cancel must not add a false.
  f.executor->Cancel(finished);
  EXPECT_EQ(done.seen, std::vector<bool>{true});

  // Cancelling has to work without a callback too, and still take the routine out of the running
  // count.
  auto silent = MakeJob(Frames(5, nullptr));  // no callback
  f.executor->Execute(silent);
  f.executor->Cancel(silent);
  EXPECT_EQ(f.executor->RunningCount(), 0u);
}

// Routines that end inside Execute, and callbacks that start or cancel other jobs from inside it.
TEST(AsyncJob, RoutinesThatEndAtOnceKeepTheTablesConsistent) {
  Fixture f;
  Answers outer, inner;
  AsyncJobPtr second;
  // The callback starts a second job while Execute of the first is still on the stack, so the
  // executor's records change in the middle of the call. Both answers must be in when the outer
  // Execute returns.
  auto first = MakeJob(AtOnce(), [&](bool ok) {
    outer.seen.push_back(ok);
    second = MakeJob(AtOnce(), inner.Record());
    f.executor->Execute(second);
  });
  f.executor->Execute(first);
  EXPECT_EQ(outer.seen, std::vector<bool>{true});
  EXPECT_EQ(inner.seen, std::vector<bool>{true});
  EXPECT_EQ(f.executor->RunningCount(), 0u);
  f.executor->Cancel(first);  // all ended: reports nothing
  EXPECT_EQ(outer.seen.size(), 1u);

  // The first routine's answer cancels the job before its second routine has started.
  Answers mixed;
  AsyncJobPtr job;
  std::vector<Routine> tasks;
  tasks.push_back(AtOnce());
  tasks.push_back(Frames(3, nullptr));
  job = MakeJob(std::move(tasks), mixed.Record());
  // The first routine ends inside this call while the second waits three frames, so the job is
  // half done and unanswered until Cancel reports false.
  f.executor->Execute(job);
  EXPECT_TRUE(mixed.seen.empty());
  f.executor->Cancel(job);
  EXPECT_EQ(mixed.seen, std::vector<bool>{false});
  f.Frames(5);
  EXPECT_EQ(mixed.seen.size(), 1u);
}

TEST(AsyncJob, RoutinesStopUnansweredWhenTheExecutorIsDestroyed) {
  Fixture f;
  Answers a;
  f.executor->Execute(MakeJob(Frames(3, nullptr), a.Record()));
  // Destroying the node stops its routines without calling back, so code that waits for an answer
  // gets neither true nor false.
  f.executor->GetNode().Destroy();
  f.Frames(5);
  EXPECT_TRUE(a.seen.empty());
  EXPECT_EQ(f.host.Routines().Count(), 0u);
}

TEST(AsyncJob, ConstructionChecksItsRoutines) {
  EXPECT_THROW(
      {
        try {
          AsyncJob job(std::vector<Routine>{});
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "AsyncJob : Must be at least one Task");
          // Thrown on after the text was checked, so that the enclosing EXPECT_THROW sees the type
          // as well.
          throw;
        }
      },
      std::invalid_argument);
  try {
    // A list holding an empty routine fails differently from an empty list: with PreconditionError
    // and its own text.
    AsyncJob job{Routine()};
    FAIL();
  } catch (const QUV::Kit::BaseKit::Utils::PreconditionError& e) {
    EXPECT_STREQ(e.what(), "Object is null");
  }
}
