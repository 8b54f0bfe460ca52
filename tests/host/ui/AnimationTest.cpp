/*
 * Drives Animator state machines and tweens through a simulated UI one fixed frame at a time and
 * compares the values they write with results worked out by hand. A test builds its nodes, clips
 * or tweens after its own UiSim, then steps with Frame or Frames, since values move as simulated
 * time passes. Callbacks push into local lists or raise counters, so the checks cover order and
 * number as well as value. For tweens the first frame after creation shows the start value, so a
 * point N steps in needs N + 1 frames.
 */
#include "host/ui/Animator.h"
#include "host/ui/Tween.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

constexpr double Dt = 0.05;  // 20 frames a second keeps the arithmetic exact enough

// Two keys on the same property make a ramp whose length is the time of the second key. "Panel"
// must match the name of a child under the animator's node, because the clip finds its target by
// that name.
std::shared_ptr<Clip> Slide(std::string name, float from, float to, float seconds) {
  auto c = std::make_shared<Clip>();
  c->name = std::move(name);
  c->Key("Panel", Property::AnchoredX, 0, from).Key("Panel", Property::AnchoredX, seconds, to);
  return c;
}

TEST(Animator, BoolParameterTransitionsAndStateEndIsRaisedOnce) {
  UiSim sim;
  Node& root = UiSim::Box(*sim.canvas, "Toast", 0, 0, 100, 100);
  Node& panel = UiSim::Box(root, "Panel", 0, 0, 100, 100);
  auto hidden = std::make_shared<Clip>();
  hidden->name = "Hidden";
  // A single key at time 0 gives a clip of zero length, a fixed pose. This is why "Hidden" later
  // shows up among the ended states.
  hidden->Key("Panel", Property::AnchoredX, 0, -500);
  auto& animator = root.AddComponent<Animator>();
  animator.AddState("Hidden", hidden);
  animator.AddState("Show", Slide("Show", -500, 0, 0.25f));
  animator.AddState("Hide", Slide("Hide", 0, -500, 0.25f));
  // The number after the conditions is the blend time. At 0 the state switches at once, so the
  // positions checked below come from one clip alone.
  animator.AddTransition({"Hidden", "Show", {{"Display", Condition::Mode::If}}, 0, {}});
  animator.AddTransition({"Show", "Hide", {{"Display", Condition::Mode::IfNot}}, 0, {}});
  animator.AddTransition({"Hide", "Show", {{"Display", Condition::Mode::If}}, 0, {}});
  std::vector<std::string> ended;
  Subscription sub = animator.StateEnded().Subscribe([&](const std::string& s) { ended.push_back(s); });
  sim.Frame(Dt);
  EXPECT_EQ(animator.CurrentState().name, "Hidden");
  EXPECT_FLOAT_EQ(panel.Rect().anchoredPosition().x, -500);

  animator.SetBool("Display", true);
  sim.Frame(Dt);
  EXPECT_EQ(animator.CurrentState().name, "Show");
  sim.Frames(2, Dt);  // 0.15 s in
  // The frame that took the transition already counted, so three frames of 0.05 s have passed:
  // 0.15 / 0.25 = 0.6. The panel is then at -500 + 0.6 * 500 = -200.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.6, 1e-4);
  EXPECT_NEAR(panel.Rect().anchoredPosition().x, -200, 0.1);
  EXPECT_TRUE(sim.ui.Busy());
  // Seven frames make 0.35 s, past the 0.25 s of "Show". The spare frames would expose an end that
  // is raised more than once.
  sim.Frames(4, Dt);
  // A pose without length ends at once; the screens wait for the states they play.
  EXPECT_EQ(ended, (std::vector<std::string>{"Hidden", "Show"}));
  EXPECT_FLOAT_EQ(panel.Rect().anchoredPosition().x, 0);

  animator.SetBool("Display", false);
  // 0.4 s covers the 0.25 s slide out. Display stays false, so no transition leaves "Hide", and
  // with nothing left to move the UI stops being busy.
  sim.Frames(8, Dt);
  EXPECT_EQ(ended, (std::vector<std::string>{"Hidden", "Show", "Hide"}));
  EXPECT_EQ(animator.CurrentState().name, "Hide");
  EXPECT_FALSE(sim.ui.Busy());
  // Playing by name restarts a state, and its end is raised again.
  animator.SetBool("Display", true);
  // Display has to be true here as well, because "Show" would otherwise meet its IfNot condition
  // and leave for "Hide". The list grows to four entries: Hidden, Show, Hide, Show.
  animator.Play("Show");
  sim.Frames(6, Dt);
  EXPECT_EQ(ended.back(), "Show");
  EXPECT_EQ(ended.size(), 4u);
}

TEST(Animator, CrossFadeBlendsAndTriggersAreConsumed) {
  UiSim sim;
  Node& root = UiSim::Box(*sim.canvas, "Root", 0, 0, 100, 100);
  Node& panel = UiSim::Box(root, "Panel", 0, 0, 100, 100);
  auto& animator = root.AddComponent<Animator>();
  auto a = std::make_shared<Clip>(), b = std::make_shared<Clip>();
  a->name = "A", a->loop = true;
  // Both clips hold a constant value, 0 in A and 100 in B, so anything in between can come only
  // from the blend weights.
  a->Key("Panel", Property::AnchoredX, 0, 0).Key("Panel", Property::AnchoredX, 1, 0);
  b->name = "B";
  b->Key("Panel", Property::AnchoredX, 0, 100).Key("Panel", Property::AnchoredX, 1, 100);
  animator.AddState("A", a);
  animator.AddState("B", b);
  animator.AddTransition({"", "B", {{"Go", Condition::Mode::Trigger}}, 0.2f, {}});
  sim.Frame(Dt);
  animator.SetTrigger("Go");
  sim.Frames(2, Dt);  // 0.1 s into a 0.2 s blend
  EXPECT_TRUE(animator.IsInTransition());
  // Halfway through the blend each clip weighs one half: 0.5 * 0 + 0.5 * 100 = 50.
  EXPECT_NEAR(panel.Rect().anchoredPosition().x, 50, 0.5);
  // Five frames after the trigger make 0.25 s, past the 0.2 s blend, so B alone sets the position.
  sim.Frames(3, Dt);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(animator.CurrentState().name, "B");
  EXPECT_FLOAT_EQ(panel.Rect().anchoredPosition().x, 100);
}

// The expected values follow from the ease formulas. OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75,
// OutCubic gives 1 - 0.125 = 0.875, and InOutCubic at 0.25 gives 4 * 0.015625 = 0.0625. Time past
// the last loop holds the end value. At 1.25 s the second pass is a quarter done, which is 25 for
// Restart and 75 for Yoyo, which runs backwards.
TEST(Tween, ValuesAtGivenTimesForEachEaseAndLoop) {
  struct Case {
    Ease ease;
    Tween::Loop loop;
    int loops;
    double at;
    float expected;
  };
  // From 0 to 100 over 1 s.
  const Case cases[] = {
      {Ease::Linear, Tween::Loop::Restart, 1, 0.25, 25},        {Ease::OutQuad, Tween::Loop::Restart, 1, 0.5, 75},
      {Ease::InQuad, Tween::Loop::Restart, 1, 0.5, 25},         {Ease::OutCubic, Tween::Loop::Restart, 1, 0.5, 87.5f},
      {Ease::InOutCubic, Tween::Loop::Restart, 1, 0.25, 6.25f}, {Ease::Linear, Tween::Loop::Restart, 1, 3, 100},
      {Ease::Linear, Tween::Loop::Restart, 2, 1.25, 25},        {Ease::Linear, Tween::Loop::Yoyo, 2, 1.25, 75},
      {Ease::Linear, Tween::Loop::Yoyo, -1, 2.5, 50},
  };
  for (const Case& c : cases) {
    UiSim sim;
    float value = 0;
    // The start value is read through the getter, so value must be 0 beforehand. The returned
    // pointer is not kept, so the tween has to run on without the test holding it.
    tween::To([&] { return value; }, [&](float v) { value = v; }, 100.f, 1.0)
        ->SetEase(c.ease)
        .SetLoops(c.loops, c.loop);
    sim.Frame(Dt);  // made this frame: it shows its start
    EXPECT_FLOAT_EQ(value, 0);
    // Rounding matters because 0.05 has no exact binary form: a quotient just under a whole number
    // would lose a frame if it were cut off.
    sim.Frames(static_cast<int>(std::lround(c.at / Dt)), Dt);
    EXPECT_NEAR(value, c.expected, 0.01) << static_cast<int>(c.ease) << " at " << c.at;
  }
}

TEST(Tween, DelayOnCompleteKillAndDestroyedTargets) {
  UiSim sim;
  Node& box = UiSim::Box(*sim.canvas, "Box", 0, 0, 100, 100);
  int completed = 0;
  auto move = tween::AnchorPos(box.Rect(), {200, 0}, 0.5);
  move->SetEase(Ease::Linear).SetDelay(0.5).OnComplete([&] { ++completed; });
  sim.Frames(11, Dt);  // 0.5 s: the delay is over, the move has not begun
  EXPECT_FLOAT_EQ(box.Rect().anchoredPosition().x, 0);
  // Five frames are 0.25 s of the 0.5 s move, half of the 200 units.
  sim.Frames(5, Dt);
  EXPECT_NEAR(box.Rect().anchoredPosition().x, 100, 0.01);
  sim.Frames(5, Dt);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(move->Active());

  // Killed midway it stays where it is and does not complete; killed with completion it jumps to the end.
  auto fade = tween::Scale(box.Rect(), {2, 2}, 1.0);
  fade->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  sim.Frames(6, Dt);
  // The tween is 0.25 s into its 1 s here. The ten frames that follow would change the scale if it
  // were still running.
  fade->Kill();
  float scale = box.Rect().localScale().x;
  sim.Frames(10, Dt);
  EXPECT_FLOAT_EQ(box.Rect().localScale().x, scale);
  EXPECT_EQ(completed, 1);
  auto rotate = tween::Rotate(box.Rect(), 90, 1.0);
  rotate->OnComplete([&] { ++completed; });
  sim.Frame(Dt);
  // No frame runs between this call and the checks, so both the jump to 90 and the completion
  // callback must happen inside Kill itself.
  rotate->Kill(true);
  EXPECT_FLOAT_EQ(box.Rect().rotation(), 90);
  EXPECT_EQ(completed, 2);

  // A tween whose node is destroyed stops without touching it.
  auto gone = tween::AnchorPos(box.Rect(), {0, 500}, 1.0);
  gone->OnComplete([&] { ++completed; });
  sim.Frame(Dt);
  box.Destroy();
  // 30 frames are 1.5 s, longer than the 1 s tween, so one that outlived its node would have
  // completed and raised the count to 3.
  sim.Frames(30, Dt);
  EXPECT_FALSE(gone->Active());
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(sim.ui.Busy());
}

TEST(Tween, SequenceAppendsJoinsAndCallsBack) {
  UiSim sim;
  float a = 0, b = 0;
  std::vector<std::string> calls;
  auto seq = tween::NewSequence();
  // Join starts its tween together with the one appended before it, and the next step waits for
  // the longer of the two. The timeline is a from 0 to 0.5 s, b from 0 to 1 s, the first callback
  // at 1 s, then the interval up to 1.5 s. SetEase returns a reference, hence shared_from_this to
  // get back the pointer that Append and Join take.
  seq->Append(
         tween::To([&] { return a; }, [&](float v) { a = v; }, 10.f, 0.5)->SetEase(Ease::Linear).shared_from_this())
      .Join(tween::To([&] { return b; }, [&](float v) { b = v; }, 20.f, 1.0)->SetEase(Ease::Linear).shared_from_this())
      .AppendCallback([&] { calls.push_back("after both"); })
      .AppendInterval(0.5)
      .AppendCallback([&] { calls.push_back("end"); });
  seq->OnComplete([&] { calls.push_back("complete"); });
  sim.Frame(Dt);
  sim.Frames(5, Dt);  // 0.25 s
  // At 0.25 s a is half done, 10 * 0.5 = 5, and b a quarter done, 20 * 0.25 = 5.
  EXPECT_NEAR(a, 5, 0.01);
  EXPECT_NEAR(b, 5, 0.01);
  sim.Frames(15, Dt);  // 1 s
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_FLOAT_EQ(b, 20);
  EXPECT_EQ(calls, std::vector<std::string>{"after both"});
  sim.Frames(10, Dt);
  // "end" and "complete" both fall at 1.5 s; the sequence's own completion must come after its
  // last callback.
  EXPECT_EQ(calls, (std::vector<std::string>{"after both", "end", "complete"}));
}

}  // namespace
