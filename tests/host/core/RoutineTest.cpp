/*
 * Runs coroutines on the host's scheduler under a simulated clock, so each frame happens only when
 * a test asks for it. The small routines below write what they reach into a log, a time or a
 * counter owned by the test. A test starts them, steps the frames, then compares that record with
 * what the scheduler says is still running.
 */
#include "host/core/Host.h"
#include "host/core/Routine.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

namespace {

// The host owns the clock, and the raw pointer is kept only to advance it. It must be declared
// before the host, whose initialiser takes it over.
struct Sim {
  SimulatedClock* clock = new SimulatedClock();
  Host host{std::unique_ptr<ClockSource>(clock)};
  void Frame(double dt = 1.0 / 60) {
    clock->Advance(dt);
    host.RunFrame();
  }
};

// The name is taken by value, so it lives in the coroutine's own frame across suspensions; a
// reference to the caller's temporary would dangle after the first one. The log is a pointer and
// must outlive the routine.
Routine Steps(std::vector<std::string>* log, std::string name, int frames) {
  log->push_back(name + " start");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log->push_back(name + " end");
}

// Finishes without ever suspending, which lets the test see that awaiting a finished child costs
// no frame.
Routine EndsAtOnce(std::vector<std::string>* log) {
  log->push_back("child");
  co_return;
}

Routine Parent(std::vector<std::string>* log) {
  co_await EndsAtOnce(log);
  log->push_back("after child");
  co_await Steps(log, "nested", 2);
  log->push_back("parent end");
}

Routine WaitSeconds(double* doneAt, double s, const FrameTime* t) {
  co_await Seconds(s);
  *doneAt = t->time;
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

// The id comes through a pointer because it is not known until Start has returned. The first wait
// gives the test time to store it before it is read.
Routine StopsItself(RoutineScheduler* scheduler, RoutineId* self, int* after) {
  co_await NextFrame();
  scheduler->Stop(*self);
  ++*after;  // runs: a routine stops at its next suspension
  co_await NextFrame();
  ++*after;  // never runs
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStartAndNestedRoutinesRunAtOnce) {
  Sim sim;
  std::vector<std::string> log;
  auto id = sim.host.Routines().Start(Parent(&log));
  // Start has already run the first child to its end and entered the second up to its first
  // NextFrame.
  EXPECT_EQ(log, (std::vector<std::string>{"child", "after child", "nested start"}));
  sim.Frame();
  EXPECT_TRUE(sim.host.Routines().IsRunning(id));
  sim.Frame();
  // The second frame ends the nested routine and carries on into its parent within that same
  // frame, so no extra frame is needed.
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_FALSE(sim.host.Routines().IsRunning(id));
  EXPECT_EQ(sim.host.Routines().Count(), 0u);
}

TEST(Routine, TimedWaitsUseGameTimeAndUntilDoesNotYieldWhenItHolds) {
  Sim sim;
  double doneAt = -1;
  sim.host.Routines().Start(WaitSeconds(&doneAt, 0.5, &sim.host.Time()));
  // 29 frames of 1/60 s make about 0.483 s, still short of the half second. The 30th lands on it,
  // and the 31st absorbs rounding in the summed steps.
  for (int i = 0; i < 29; ++i) sim.Frame();
  EXPECT_LT(doneAt, 0);
  sim.Frame();
  sim.Frame();
  EXPECT_NEAR(doneAt, 0.5, 1.0 / 30);

  std::vector<std::string> log;
  struct Local {
    static Routine Run(std::vector<std::string>* log) {
      co_await Until([] { return true; });
      log->push_back("passed");
    }
  };
  sim.host.Routines().Start(Local::Run(&log));
  // No frame has run since Start, so the condition was tested at once and let the routine through.
  EXPECT_EQ(log, std::vector<std::string>{"passed"});
}

TEST(Routine, StoppingItselfTakesEffectAtItsNextSuspension) {
  Sim sim;
  RoutineId id;
  int after = 0;
  id = sim.host.Routines().Start(StopsItself(&sim.host.Routines(), &id, &after));
  sim.Frame();
  sim.Frame();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(sim.host.Routines().IsRunning(id));
}

TEST(Routine, AnEscapedErrorEndsOnlyThatRoutine) {
  Sim sim;
  std::vector<std::string> log;
  // The count may hold errors from before this test, so only the difference is compared.
  long before = host::log::EscapedErrorCount();
  sim.host.Routines().Start(Throws());
  // Needs two frames while the other routine throws in the first, so its end shows that the
  // scheduler went on after the error.
  sim.host.Routines().Start(Steps(&log, "other", 2));
  sim.Frame();
  sim.Frame();
  EXPECT_EQ(host::log::EscapedErrorCount() - before, 1);
  EXPECT_EQ(log.back(), "other end");
  rondix::test::ExpectEscapedErrors(1);
}
