#include "app/shell/screens/ScreenBehaviour.h"

#include "app/theme/Builders.h"
#include "app/theme/Transitions.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace TreskScripts::Screen;
using TreskScripts::Common::ScreenNavigationEnum;

struct TestScreen : ScreenBehaviour {
  TestScreen() { _screenName = ScreenNavigationEnum::FreePad; }
};
struct UnnamedScreen : ScreenBehaviour {};

struct ScreenBehaviourTest : ::testing::Test {
  TestScreen& Make(bool canvasEnabled, bool animated = true) {
    auto [root, screen] = theme::Screen<TestScreen>("TestScreen", theme::Layer::Screen);
    if (animated) theme::ScreenContent(*root);
    root->GetComponent<host::ui::Canvas>()->SetEnabled(canvasEnabled);
    host::Node& node = host.scene->AddRoot(std::move(root));
    subscription = screen.VisibilityChanged().Subscribe([this](const ScreenVisibilityData& d) { seen.push_back(d); });
    node.SetActive(true);
    return screen;
  }
  std::vector<Visibility> States() const {
    std::vector<Visibility> out;
    out.reserve(seen.size());
    for (const auto& d : seen) out.push_back(d.visibility);
    return out;
  }

  rondix::test::SimulatedHost host;
  std::vector<ScreenVisibilityData> seen;
  host::Subscription subscription;
};

TEST_F(ScreenBehaviourTest, ShowThenHideReportEachChangeTwiceWithTheirEnds) {
  TestScreen& screen = Make(false);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Hidden);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);  // changes nothing
  EXPECT_EQ(States(), (std::vector{Visibility::Showing}));
  host.RunFor(0.5);
  ASSERT_EQ(States(), (std::vector{Visibility::Showing, Visibility::Shown}));
  EXPECT_EQ(seen[1].origin, ScreenNavigationEnum::CatalogueScreen);
  EXPECT_EQ(seen[1].destination, ScreenNavigationEnum::FreePad);

  screen.Hide(ScreenNavigationEnum::LessonList, TransitionOrientation::NoTransition);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].visibility, Visibility::Hidden);
  EXPECT_EQ(seen[3].origin, ScreenNavigationEnum::FreePad);
  EXPECT_EQ(seen[3].destination, ScreenNavigationEnum::LessonList);
  EXPECT_FALSE(screen.InternalCanvas()->Enabled());
}

TEST_F(ScreenBehaviourTest, AShowDuringAHideEndsAtOnceAndTheDroppedHideNeverLands) {
  TestScreen& screen = Make(true);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Shown);
  screen.Show(ScreenNavigationEnum::None, TransitionOrientation::Bottom);
  EXPECT_TRUE(seen.empty());
  screen.Hide(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Left);
  host.RunFor(0.1);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Left);
  EXPECT_EQ(States(), (std::vector{Visibility::Hiding, Visibility::Showing, Visibility::Shown}));
  host.RunFor(1);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Shown);
  EXPECT_TRUE(screen.InternalCanvas()->Enabled());
}

TEST_F(ScreenBehaviourTest, DirectionsThatCannotTakeAnOrientationRaiseAfterTheirFirstEvent) {
  TestScreen& screen = Make(false, false);
  EXPECT_THROW(screen.Show(ScreenNavigationEnum::None, TransitionOrientation::HideDelayed), std::out_of_range);
  EXPECT_EQ(States(), (std::vector{Visibility::Showing}));
  screen.OnShowAnimationEnd();
  EXPECT_THROW(screen.Hide(ScreenNavigationEnum::None, TransitionOrientation::Top), std::out_of_range);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Hiding);
}

TEST_F(ScreenBehaviourTest, WithoutAnimatorATransitionEndsAtOnce) {
  TestScreen& screen = Make(false, false);
  screen.Show(ScreenNavigationEnum::None, TransitionOrientation::Fade);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Shown);
}

TEST(ScreenBehaviour, AScreenWithoutNameFailsAtCreation) {
  rondix::test::SimulatedHost host;
  rondix::test::ExpectEscapedErrors(1);
  auto [root, screen] = theme::Screen<UnnamedScreen>("Unnamed", theme::Layer::Screen);
  host.scene->AddRoot(std::move(root)).SetActive(true);
}

TEST(ScreenTransitionUtils, ReversesOrRefuses) {
  using O = TransitionOrientation;
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::Bottom), O::Top);
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::Left), O::Right);
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::FadeBottom), O::FadeBottom);
  EXPECT_THROW(ScreenTransitionUtils::GetReserveScreenTransition(O::Fade), std::out_of_range);
}

}  // namespace
