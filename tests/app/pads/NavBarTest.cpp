// The recording timer's text and the lesson bar's progress.
#include "app/pads/navbar/LessonProgressBar.h"
#include "app/pads/navbar/StringUtils.h"
#include "host/ui/Slider.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rondix::test {
namespace {

TEST(NavBar, TheTimerShowsWholeMinutesAndSecondsThatHaveFullyPassed) {
  const std::vector<std::pair<float, std::string>> cases{
      {0, "00:00"},       {0.999f, "00:00"}, {1, "00:01"},  {59.99f, "00:59"},
      {61.5f, "01:01"},   {3600, "60:00"},   {-3, "00:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
      {6000.5f, "100:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(TreskScripts::Utils::StringUtils::FormatSeconds(seconds), text) << seconds;
}

TEST(NavBar, TheLessonBarStaysBetweenStartAndEnd) {
  SimulatedHost sim;
  host::Node& node = sim.anchor->GetNode().AddChild("LessonProgress");
  auto& slider = node.AddComponent<host::ui::Slider>();
  slider.SetRange(0, 1);
  auto& bar = node.AddComponent<TreskScripts::Pad::ProgressBar::LessonProgressBarBehaviour>();
  bar.slider = &slider;
  for (auto [progress, shown] :
       std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1}, {std::nanf(""), 1}, {-1, 0}, {0.5f, 0.5f}}) {
    bar.SetPlayProgress(progress);
    EXPECT_FLOAT_EQ(slider.value(), shown) << progress;
  }
}

}  // namespace
}  // namespace rondix::test
