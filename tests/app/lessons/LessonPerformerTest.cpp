#include "tests/app/lessons/LessonFixture.h"

#include "host/core/Errors.h"

#include <gtest/gtest.h>

using namespace rondix::test;
using R = LessonEndReason;
using F = LessonFailReason;

namespace {

// 120 beats per minute, as the pad screen passes it: an 8-beat loop of 4 s and a 2-beat window of 1 s.
constexpr float Loop = 4, Window = 1;
constexpr double Quarter = 0.25;  // frames of this length keep the lesson clock exact

struct Home {
  TempDir home;
};

struct Game : Home, LessonGame {
  Game() : LessonGame(home.Path()) {}
  void Load(LessonPtr lesson) {
    performer->LoadLesson(std::move(lesson), Loop, Window);
    performer->PrepareLesson();
  }
};

// Pad 36 starts the lesson at 0; pad 40 is due at 3 s, pad 44 at 5 s; won after 6 s.
LessonPtr ThreeSteps() { return MakeLesson({{{36}, 0}, {{40}, 3}, {{44}, 5}}, 6); }

}  // namespace

TEST(LessonPerformer, TheWindowOpensTapThresholdBeforeTheStepAndTheClockFindsLateness) {
  struct Case {
    const char* name;
    double tapAt;  // lesson seconds of the tap; < 0 for none
    std::optional<R> end;
    F fail;
  } cases[] = {
      {"at the opening of the window", 2.0, std::nullopt, F::None},
      {"just before it", 1.99, R::Lose, F::TooEarly},
      {"on the step's time", 3.0, std::nullopt, F::None},
      {"never", -1, R::Lose, F::TooLate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.Load(ThreeSteps());
    g.performer->SampleClicked(36);
    ASSERT_TRUE(g.performer->IsLessonStarted());
    const double tapAt = c.tapAt < 0 ? 3.0 : c.tapAt;
    const int quarters = static_cast<int>(tapAt / Quarter);
    for (int i = 0; i < quarters; ++i) g.sim.Frame(Quarter);
    if (tapAt > quarters * Quarter) g.sim.Frame(tapAt - quarters * Quarter);
    // A tick exactly on the step's time is not late yet.
    EXPECT_TRUE(g.endings.empty());
    if (c.tapAt >= 0) g.performer->SampleClicked(40);
    g.sim.Frame(0.01);  // 3.01 s at the latest: past the step
    if (c.end) {
      ASSERT_EQ(g.endings.size(), 1u);
      EXPECT_EQ(g.endings[0].endReason, *c.end);
      EXPECT_EQ(g.endings[0].failReason, c.fail);
      EXPECT_FALSE(g.endings[0].loadedWhenHeard);
    } else {
      EXPECT_TRUE(g.endings.empty());
      EXPECT_TRUE(g.performer->IsLessonLoaded());
    }
  }
}

TEST(LessonPerformer, WrongTapsLose) {
  struct Case {
    const char* name;
    int pad;
    bool afterLastStep;
    F fail;
  } cases[] = {
      {"a pad of no step", 60, false, F::WrongPad},
      {"a pad of a later step", 44, false, F::WrongPad},
      {"a pad of the current step before its window", 40, false, F::TooEarly},
      {"any pad once every step is done", 44, true, F::WrongPad},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.Load(ThreeSteps());
    g.performer->SampleClicked(36);
    if (c.afterLastStep) {
      g.Play(3, Quarter);
      g.performer->SampleClicked(40);
      g.Play(2, Quarter);
      g.performer->SampleClicked(44);
      ASSERT_TRUE(g.endings.empty());
    }
    g.performer->SampleClicked(c.pad);
    ASSERT_EQ(g.endings.size(), 1u);
    EXPECT_EQ(g.endings[0].endReason, R::Lose);
    EXPECT_EQ(g.endings[0].failReason, c.fail);
    ASSERT_EQ(g.sender->reports.size(), 1u);
    EXPECT_EQ(g.sender->reports[0].first, "lesson_report");
    EXPECT_EQ(g.sender->reports[0].second, R"({"lesson_id":"lesson_1","pack_id":"pack","score":"fail"})");
  }
}

TEST(LessonPerformer, IsWonOnTheFirstTickPastTheTotalTime) {
  Game g;
  g.Load(ThreeSteps());
  g.performer->SampleClicked(36);
  g.Play(3, Quarter);
  g.performer->SampleClicked(40);
  g.Play(2, Quarter);
  g.performer->SampleClicked(44);
  g.Play(1, Quarter);  // the clock stands on 6 s exactly
  EXPECT_TRUE(g.endings.empty());
  std::vector<float> heardTotals;
  auto sub = g.timer->CurrentLessonTimeChangedEvent().Subscribe(
      [&](float) { heardTotals.push_back(g.performer->GetTotalLessonTime()); });
  g.sim.Frame(Quarter);
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].endReason, R::Win);
  EXPECT_EQ(g.endings[0].failReason, F::None);
  EXPECT_EQ(g.endings[0].lesson->LessonId, "lesson_1");
  // Listeners after the performer hear the tick that ended the lesson, and no lesson is left.
  EXPECT_EQ(heardTotals, std::vector<float>{0});
  EXPECT_EQ(g.timer->GetTimerState(), LessonTimerState::Stopped);
  EXPECT_EQ(g.sender->reports.back().second, R"({"lesson_id":"lesson_1","pack_id":"pack","score":"success"})");
  g.sim.Frame(Quarter);
  EXPECT_EQ(g.endings.size(), 1u);
}

TEST(LessonPerformer, HintsCountDownToEachPadsNextTap) {
  Game g;
  // 36 and 37 start the lesson, 36 is due again at 2 s and 37 at 10 s; 38 is due at 1.5 s, twice.
  g.Load(MakeLesson({{{37, 36}, 0}, {{38, 38}, 1.5f}, {{36}, 2}, {{37}, 10}}, 11));
  // The first step's pads in ascending order, with nothing to count.
  ASSERT_EQ(g.hints.size(), 2u);
  EXPECT_EQ(g.hints[0], (LessonInputData{36, 0, 0, 0}));
  EXPECT_EQ(g.hints[1], (LessonInputData{37, 0, 0, 0}));
  g.hints.clear();
  g.performer->SampleClicked(37);
  EXPECT_FALSE(g.performer->IsLessonStarted());
  EXPECT_EQ(g.timer->GetTimerState(), LessonTimerState::WaitingForFirstInput);
  int started = 0;
  auto sub = g.performer->LessonStarted().Subscribe([&](const LessonPtr&) { ++started; });
  g.performer->SampleClicked(36);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(g.timer->GetTimerState(), LessonTimerState::Running);
  // Each pad's next time once the clock starts: 10 s ahead waits 3 s and taps 1 s; 2 s ahead, 1.5 and 0.5.
  ASSERT_EQ(g.hints.size(), 3u);
  EXPECT_EQ(g.hints[0], (LessonInputData{36, 2, 1.5f, 0.5f}));
  EXPECT_EQ(g.hints[1], (LessonInputData{37, 10, 3, 1}));
  EXPECT_EQ(g.hints[2], (LessonInputData{38, 1.5f, 1.125f, 0.375f}));
  g.hints.clear();
  g.Play(1, Quarter);
  // A pad listed twice needs two taps; its second time is announced by the first.
  g.performer->SampleClicked(38);
  ASSERT_EQ(g.hints.size(), 1u);
  EXPECT_EQ(g.hints[0], (LessonInputData{38, 1.5f, 0.375f, 0.125f}));
  g.performer->SampleClicked(36);
  EXPECT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].failReason, F::WrongPad);
}

TEST(LessonPerformer, ASingleStepLessonWaitsForItsEnd) {
  Game g;
  g.Load(MakeLesson({{{50}, 0}}, 1));
  g.performer->SampleClicked(50);
  EXPECT_TRUE(g.performer->IsLessonStarted());
  g.Play(1, Quarter);
  EXPECT_TRUE(g.endings.empty());
  g.Play(1, Quarter);
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].endReason, R::Win);
}

TEST(LessonPerformer, AFirstStepDueAfterTheWindowCannotBeTapped) {
  Game g;
  g.Load(MakeLesson({{{36}, 1.5f}}, 3));
  EXPECT_TRUE(g.hints.empty());
  g.performer->SampleClicked(36);
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].failReason, F::TooEarly);
}

TEST(LessonPerformer, LoadingAndLeaving) {
  Game g;
  EXPECT_THROW(g.performer->SampleClicked(36), host::InvalidOperation);
  EXPECT_THROW(g.performer->LoadLesson(nullptr, Loop, Window), host::ArgumentError);
  EXPECT_THROW(g.performer->LoadLesson(MakeLesson({{{36}, 0}, {{85}, 1}}, 2), Loop, Window), host::ArgumentError);
  EXPECT_FALSE(g.performer->IsLessonLoaded());
  EXPECT_EQ(g.performer->GetTotalLessonTime(), 0);

  auto first = ThreeSteps();
  g.Load(first);
  EXPECT_EQ(g.performer->CurrentLesson(), first);
  EXPECT_EQ(g.performer->GetTotalLessonTime(), 6);
  EXPECT_THROW(g.performer->LoadLesson(ThreeSteps(), Loop, Window), host::InvalidOperation);
  EXPECT_EQ(g.performer->CurrentLesson(), first);
  g.performer->SampleClicked(36);
  g.Play(1, Quarter);
  g.performer->StopAndUnloadLesson();
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].endReason, R::Leave);
  EXPECT_EQ(g.endings[0].failReason, F::None);
  EXPECT_EQ(g.endings[0].lesson, first);
  EXPECT_EQ(g.sender->reports.back().first, "user_leave_lesson");
  EXPECT_EQ(g.timer->GetTimerState(), LessonTimerState::Stopped);
  EXPECT_EQ(g.timer->GetCurrentLessonTime(), 0);

  // Nothing is left of the first lesson's schedule: the same lesson starts over from its first step.
  g.hints.clear();
  g.Load(first);
  ASSERT_EQ(g.hints.size(), 1u);
  EXPECT_EQ(g.hints[0].MidiId, 36);
  g.performer->SampleClicked(36);
  ASSERT_EQ(g.hints.size(), 3u);
  EXPECT_EQ(g.hints[1].TimeToInput, 3);
  g.performer->StopAndUnloadLesson();

  // A leave with nothing loaded still reports it.
  g.performer->StopAndUnloadLesson();
  ASSERT_EQ(g.endings.size(), 3u);
  EXPECT_EQ(g.endings[2].lesson, nullptr);
  EXPECT_EQ(g.endings[2].endReason, R::Leave);
}

TEST(LessonPerformer, HandlersMayEndAndReloadTheLessonInsideItsEvents) {
  Game g;
  // The player leaves as soon as the lesson starts, and the pad screen loads it again at once.
  auto leave = g.performer->LessonStarted().Subscribe([&](const LessonPtr&) { g.performer->StopAndUnloadLesson(); });
  auto retry = g.performer->LessonStopped().Subscribe([&](const LessonPtr& lesson, const LessonResult&) {
    if (g.endings.size() == 1) g.Load(lesson);
  });
  g.Load(ThreeSteps());
  g.performer->SampleClicked(36);
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_TRUE(g.performer->IsLessonLoaded());
  EXPECT_FALSE(g.performer->IsLessonStarted());
  EXPECT_EQ(g.timer->GetTimerState(), LessonTimerState::WaitingForFirstInput);
  leave.Reset();
  retry.Reset();
  g.endings.clear();
  // The reloaded lesson is whole: its first step is still to tap, and the old clock is gone.
  g.performer->SampleClicked(36);
  g.Play(3, Quarter);
  g.performer->SampleClicked(40);
  g.Play(2, Quarter);
  g.performer->SampleClicked(44);
  g.Play(2, Quarter);
  ASSERT_EQ(g.endings.size(), 1u);
  EXPECT_EQ(g.endings[0].endReason, R::Win);
  EXPECT_EQ(g.executor->RunningCount(), 0u);
}
