/*
 * Checks how device facts become quality choices. Memory sizes are installed as device
 * information, turned into a quality option and then applied as the host's target frame rate.
 * Screen density is turned into a screen class through the device manager, with the screen changed
 * between reads.
 */
#include "app/shell/QualityManager.h"
#include "host/device/DeviceInfo.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace TreskScripts::Quality;

TEST(QualityTest, MemoryChoosesTheLevelAndTheLevelCapsTheFrameRate) {
  struct Case {
    int memory, graphics;
    QualityOption option;
    int fps;
  } cases[] = {{1000, 257, QualityOption::Normal, 60},
               {999, 4096, QualityOption::Low, 50},
               {8000, 256, QualityOption::Low, 50},
               {0, 0, QualityOption::Low, 50}};
  for (const auto& c : cases) {
    // A new host for each case keeps the previous case's frame rate from satisfying the check.
    rondix::test::SimulatedHost host;
    host::device::DeviceInfo info;
    info.systemMemoryMb = c.memory;
    info.graphicsMemoryMb = c.graphics;
    host::device::DeviceInfo::Install(info);
    QualityManagerStatic quality;
    EXPECT_EQ(quality.GetQualityOption(), c.option) << c.memory << " / " << c.graphics;
    ApplyQuality(quality.GetQualityOption());
    EXPECT_EQ(host.host.TargetFrameRate(), c.fps);
  }
  rondix::test::SimulatedHost host;
  // A value outside the options raises instead of falling back to some frame rate.
  EXPECT_THROW(ApplyQuality(static_cast<QualityOption>(2)), std::out_of_range);
}

TEST(QualityTest, TheScreenClassFollowsTheDensityOnEveryCall) {
  rondix::test::SimulatedHost host;
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl devices("test", std::nullopt, std::nullopt);
  // One helper serves all the rows, so a class remembered from the first read would fail at 201.
  // The bounds belong to the lower class: 200 is still Poor and 400 still Average.
  ScreenHelperImpl helper(&devices);
  struct Case {
    float dpi;
    ScreenQuality quality;
  } cases[] = {{0, ScreenQuality::Poor},
               {200, ScreenQuality::Poor},
               {201, ScreenQuality::Average},
               {400, ScreenQuality::Average},
               {401, ScreenQuality::Good}};
  for (const auto& c : cases) {
    host::ScreenInfo screen;
    screen.dpi = c.dpi;
    host.host.SetScreen(screen);
    EXPECT_EQ(helper.ReadScreenQuality(), c.quality) << c.dpi;
  }
}

}  // namespace
