/*
 * Opens the debug console by key and by corner taps on a simulated interface, and works its
 * options as a user would. Options are registered with callbacks that change a test's locals, so a
 * tap is judged by what it changed. A counter on the back event shows whether a key got past the
 * console.
 */
#include "host/device/DebugConsole.h"

#include "host/ui/EventSystem.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
namespace console = host::device::DebugConsole;

namespace {

struct DebugConsoleTest : testing::Test {
  rondix::test::UiSim sim;
  int backs = 0;
  // Declared after the simulation and the counter, so it is dropped before either of them goes.
  Subscription backSub = sim.ui.Events().Back().Subscribe([this] { ++backs; });

  bool Shown(std::string_view target) { return sim.ui.FindTarget(target).has_value(); }
  // Taps the middle of the target. A missing target fails the test, but the assertion returns only
  // from this helper and the test's remaining lines still run.
  void TapTarget(std::string_view target) {
    auto node = sim.ui.FindTarget(target);
    ASSERT_TRUE(node) << target;
    sim.Tap({node->rect.x + node->rect.width / 2.0f, node->rect.y + node->rect.height / 2.0f}, 1);
  }
  void Key(host::Key key) {
    sim.host.Dispatch(KeyDown{key});
    sim.Frame();
  }
};

TEST_F(DebugConsoleTest, WithoutOptionsNothingOpensIt) {
  Key(host::Key::F12);
  // The same gestures that open the console in the next test; what differs is that no option has
  // been added.
  for (int i = 0; i < 3; ++i) sim.Tap({10, 10}, 1);
  EXPECT_FALSE(console::IsOpen());
}

TEST_F(DebugConsoleTest, F12OrThreeCornerTapsOpenItAndItsOptionsWork) {
  int runs = 0;
  bool flag = false;
  console::AddAction("Display Banner", [&] { ++runs; }, "Ads");
  console::AddToggle("Show screen clicks", [&] { return flag; }, [&](bool on) { flag = on; }, "UA");

  Key(host::Key::F12);
  ASSERT_TRUE(console::IsOpen());
  EXPECT_TRUE(Shown("\"Ads\""));
  TapTarget("Debug:Display Banner");
  TapTarget("Debug:Show screen clicks");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(flag);
  Key(host::Key::Escape);  // closes the console, and is no back key for the screen below
  EXPECT_FALSE(console::IsOpen());
  EXPECT_EQ(backs, 0);

  sim.Tap({10, 10}, 1);
  sim.Tap({500, 500}, 1);  // a tap elsewhere starts the count again
  // With this tap and the next the corner count is two. Had the first tap still counted, it would
  // be three and the console would be open.
  sim.Tap({10, 10}, 1);
  sim.Tap({10, 10}, 1);
  EXPECT_FALSE(console::IsOpen());
  sim.Tap({10, 10}, 1);
  ASSERT_TRUE(console::IsOpen());
  // The flag is still true from the earlier tap, so the toggle must pass on false, the opposite of
  // what its getter reads now.
  TapTarget("Debug:Show screen clicks");  // the toggle shows the value it reads
  EXPECT_FALSE(flag);
  TapTarget("DebugConsoleClose");
  EXPECT_FALSE(console::IsOpen());
}

}  // namespace
