/*
 * Shows dialogs on a simulated interface and answers them by taps and Escape, collecting each
 * answer in the order it arrives. Escape is followed with special care: the topmost dialog takes
 * it, and it becomes the back key once none is open, which the fixture counts. Dialogs are also
 * stacked, opened from an answer, destroyed from outside and left open while the host is torn
 * down.
 */
#include "host/device/Dialog.h"

#include "host/ui/Button.h"
#include "host/ui/EventSystem.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace host;
using namespace host::device;

namespace {

struct DialogTest : testing::Test {
  rondix::test::UiSim sim;
  std::vector<DialogChoice> answers;
  int backs = 0;
  Subscription backSub = sim.ui.Events().Back().Subscribe([this] { ++backs; });

  // Without the second button the cancel label stays empty, and Confirm is the only answer left. A
  // frame is run so the dialog can be found and tapped on return; the node is handed back for a
  // test that destroys it.
  Node& Open(bool twoButtons, std::string title = "Delete this take?") {
    DialogSpec spec{std::move(title), "It cannot be brought back.", "Delete", std::nullopt};
    if (twoButtons) spec.cancelLabel = "Keep";
    Node& n = ShowDialog(spec, [this](DialogChoice c) { answers.push_back(c); });
    sim.Frame();
    return n;
  }
  bool Shown(std::string_view target) { return sim.ui.FindTarget(target).has_value(); }
  // Aims at the middle of the target's rectangle. When the target is missing only this helper
  // returns, and the test goes on with the failure recorded.
  void TapTarget(std::string_view target) {
    auto node = sim.ui.FindTarget(target);
    ASSERT_TRUE(node) << target;
    sim.Tap({node->rect.x + node->rect.width / 2.0f, node->rect.y + node->rect.height / 2.0f}, 1);
  }
  void Escape() {
    sim.host.Dispatch(KeyDown{Key::Escape});
    sim.Frame();
  }
};

TEST_F(DialogTest, AButtonAnswersOnceAndCloses) {
  Open(true);
  EXPECT_TRUE(Shown("\"Delete this take?\""));
  EXPECT_TRUE(Shown("\"It cannot be brought back.\""));
  TapTarget("DialogCancel");
  EXPECT_EQ(answers, std::vector<DialogChoice>{DialogChoice::Cancel});
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("DialogConfirm"));
  Escape();  // with the dialog gone, Escape is the back key again
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(backs, 1);
}

TEST_F(DialogTest, EscapePressesTheCancelButtonAndNeverReachesTheScreenBelow) {
  Open(true);
  Escape();
  EXPECT_EQ(answers, std::vector<DialogChoice>{DialogChoice::Cancel});
  Open(false);
  EXPECT_FALSE(Shown("DialogCancel"));
  Escape();
  // The answers add up over both dialogs: Cancel from the first, then Confirm from the second,
  // where Escape falls to the one button there is.
  EXPECT_EQ(answers, (std::vector<DialogChoice>{DialogChoice::Cancel, DialogChoice::Confirm}));
  EXPECT_EQ(backs, 0);
}

TEST_F(DialogTest, TheBackdropStopsTouchesMeantForTheScreenBelow) {
  // Fills the screen beneath the dialog, so the tap at (20, 20) would click it if the backdrop let
  // it pass.
  Node& under = rondix::test::UiSim::Box(*sim.canvas, "Under", 0, 0, 1080, 2160);
  rondix::test::UiSim::Solid(under);
  int clicks = 0;
  auto sub = under.AddComponent<ui::Button>().OnClick().Subscribe([&] { ++clicks; });
  sim.Frame();
  Open(true);
  sim.Tap({20, 20}, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(answers.empty());
  TapTarget("DialogConfirm");
  EXPECT_EQ(answers, std::vector<DialogChoice>{DialogChoice::Confirm});
  // The same tap as before, now with the dialog gone. It has to click, or the zero above would
  // prove nothing about the backdrop.
  sim.Tap({20, 20}, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, ADialogOverAnotherTakesEscapeUntilItCloses) {
  // Two dialogs share the target name "Dialog", so their titles tell which of them is still there.
  Open(true, "First");
  Open(true, "Second");
  Escape();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_FALSE(Shown("\"Second\""));
  EXPECT_TRUE(Shown("\"First\""));
  Escape();
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(backs, 0);
}

TEST_F(DialogTest, TheAnswerMayOpenTheNextDialog) {
  DialogSpec spec{"Sign out?", "", "Sign out", "Stay"};
  // The second dialog is made while the first is still giving its answer, and must survive the
  // first one's closing. The outer callback records nothing, so the single Confirm at the end
  // belongs to the inner dialog, which has no cancel button for Escape to press.
  ShowDialog(spec, [this](DialogChoice) {
    ShowDialog({"Signed out", "", "OK", std::nullopt}, [this](DialogChoice c) { answers.push_back(c); });
  });
  sim.Frame();
  TapTarget("DialogConfirm");
  EXPECT_TRUE(Shown("\"Signed out\""));
  Escape();
  EXPECT_EQ(answers, std::vector<DialogChoice>{DialogChoice::Confirm});
  EXPECT_FALSE(Shown("Dialog"));
}

TEST_F(DialogTest, ClosingADialogFromOutsideGivesNoAnswer) {
  Open(true, "First");
  // Destroying the node goes round the buttons, so the callback must stay silent, yet the dialog's
  // hold on Escape has to end with it.
  Open(true, "Second").Destroy();
  sim.Frame();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(Shown("\"Second\""));
  Escape();  // the dialog beneath has Escape again
  EXPECT_EQ(answers, std::vector<DialogChoice>{DialogChoice::Cancel});
  EXPECT_EQ(backs, 0);
}

// The host frees its slots in the reverse order of their making: here the interface system goes before
// the scenes, and a dialog that is still open must not reach for it.
TEST(DialogTeardown, AnOpenDialogOutlivesTheInterfaceSystem) {
  auto* clock = new SimulatedClock();
  Host host{std::unique_ptr<ClockSource>(clock)};
  // Asked for before the interface system on purpose: the older slot is freed last, so the scene
  // holding the dialog outlives the interface. Swapping the two would no longer test this.
  auto& scenes = SceneManager::Get();
  scenes.Register("Stage", [](Scene& scene) { scene.AddRoot("Stage"); });
  scenes.LoadNow("Stage");
  ui::Ui::Get();
  int answers = 0;
  ShowDialog({"Quit?", "", "Quit", "Stay"}, [&](DialogChoice) { ++answers; });
  clock->Advance(1.0 / 60);
  host.RunFrame();
  // The check that matters comes after this line, when the host is destroyed with the dialog still
  // open and must get through it.
  EXPECT_EQ(answers, 0);
}

}  // namespace
