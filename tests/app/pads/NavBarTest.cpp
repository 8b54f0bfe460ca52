// The lesson bar's progress.
#include "app/pads/navbar/LessonProgressBar.h"
#include "host/ui/Slider.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rondix::test {
namespace {

TEST(NavBar, TheLessonBarStaysBetweenStartAndEnd) {
  SimulatedHost sim;
  host::Node& node = sim.anchor->GetNode().AddChild("LessonProgress");
  auto& slider = node.AddComponent<host::ui::Slider>();
  slider.SetRange(0, 1);
  auto& bar = node.AddComponent<TreskScripts::Pad::ProgressBar::LessonProgressBarBehaviour>();
  bar.slider = &slider;
  // The five steps share one bar and run in order: 1.5 is cut to 1, not-a-number also shows a full
  // bar, -1 is cut to 0, and the closing 0.5 shows that the bar still follows after those inputs.
  for (auto [progress, shown] :
       std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1}, {std::nanf(""), 1}, {-1, 0}, {0.5f, 0.5f}}) {
    bar.SetPlayProgress(progress);
    EXPECT_FLOAT_EQ(slider.value(), shown) << progress;
  }
}

}  // namespace
}  // namespace rondix::test
