/*
 * Drives the launch loader's ring on a simulated host and checks how its fill follows reported
 * progress: it eases upwards, holds its place on a lower report and signals its end once. The
 * fixture wires the animator to a ring and a cursor node by hand and counts the finish signals. A
 * test then only reports a value, lets simulated time pass and reads the fill or the count.
 */
#include "app/root/loading/LoaderAnimator.h"
#include "host/scene/Scene.h"
#include "host/ui/Graphic.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace {

using GorrinScripts::Launch::LoaderAnimator;

struct LoaderAnimatorTest : ::testing::Test {
  LoaderAnimatorTest() {
    host::Node& node = host.scene->AddRoot("Loader");
    ring = &node.AddComponent<host::ui::Image>();
    host::Node& cursorNode = node.AddChild("Cursor");
    loader = &node.AddComponent<LoaderAnimator>();
    loader->ring = ring;
    loader->cursor = &cursorNode;
    finished = loader->OnAnimationFinished().Subscribe([this] { ++finishes; });
    host.Frame();
  }
  rondix::test::SimulatedHost host;
  host::ui::Image* ring = nullptr;
  LoaderAnimator* loader = nullptr;
  host::Subscription finished;
  int finishes = 0;
};

TEST_F(LoaderAnimatorTest, TheRingEasesTowardsTheStepsDoneAndNeverMovesBack) {
  loader->SetLoadValue(0.5f);
  host.RunFor(0.1);
  const float early = ring->fillAmount();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 0.5f) << "eased, not jumped";
  host.RunFor(2);
  EXPECT_FLOAT_EQ(ring->fillAmount(), 0.5f);
  loader->SetLoadValue(0.2f);  // a report out of order
  host.RunFor(0.5);
  EXPECT_FLOAT_EQ(ring->fillAmount(), 0.5f);
  EXPECT_EQ(finishes, 0);
}

TEST_F(LoaderAnimatorTest, AFullRingPlaysItsLastStretchInTimeThenFinishesOnce) {
  loader->SetLoadValue(1);
  ASSERT_TRUE(host.RunUntil([&] { return finishes > 0; }, 5));
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
  EXPECT_FALSE(loader->cursor->ActiveSelf());
  // Two more seconds give a repeated finish signal time to arrive; the count must still be 1.
  host.RunFor(2);
  EXPECT_EQ(finishes, 1);
}

}  // namespace
