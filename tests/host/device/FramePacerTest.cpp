/*
 * Feeds the pacer frames marked as busy or quiet and reads the interval it gives for a host rate:
 * it drops to the idle rate after a full run of quiet frames and returns on one busy frame.
 */
#include "host/device/FramePacer.h"

#include <gtest/gtest.h>

using host::device::FramePacer;

namespace {

TEST(FramePacer, SlowsOnlyAfterARunOfQuietFramesAndSpeedsUpAtOnce) {
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.Interval(60), 1.0 / 60);
  // Starts at 1, so it stops one quiet frame short of the limit; the single call after it tips the
  // balance.
  for (int i = 1; i < FramePacer::QuietFramesBeforeIdle; ++i) pacer.FrameDone(false);
  EXPECT_DOUBLE_EQ(pacer.Interval(60), 1.0 / 60) << "an animation's last frames keep the full rate";
  pacer.FrameDone(false);
  EXPECT_DOUBLE_EQ(pacer.Interval(60), 1.0 / FramePacer::IdleFrameRate);
  pacer.FrameDone(true);
  EXPECT_DOUBLE_EQ(pacer.Interval(60), 1.0 / 60);
  EXPECT_DOUBLE_EQ(pacer.Interval(30), 1.0 / 30) << "the host's own rate, not a fixed one";
}

}  // namespace
