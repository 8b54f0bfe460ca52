/*
 * Exercises a screen's show and hide cycle: the visibility states it passes through, the events it
 * raises and the input it accepts meanwhile. Screens are built with the theme builders, placed in
 * a simulated scene and activated, after which simulated time carries their transitions forward.
 * The fixture records visibility events in order, so tests can tell a transition that ended at
 * once from one that needed frames. The last tests cover a screen without a name and the reversal
 * of orientations.
 */
#include "app/shell/screens/ScreenBehaviour.h"

#include "app/theme/Builders.h"
#include "app/theme/Transitions.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace TreskScripts::Screen;
using TreskScripts::Common::ScreenNavigationEnum;

// The name has to be set before activation. It is also what the screen reports as its own side of
// a move: the destination when shown, the origin when hidden.
struct TestScreen : ScreenBehaviour {
  TestScreen() { _screenName = ScreenNavigationEnum::FreePad; }
};
// Leaves the name unset, which makes creation fail in the test that uses it.
struct UnnamedScreen : ScreenBehaviour {};

struct ScreenBehaviourTest : ::testing::Test {
  // The canvas flag picks the starting state: a disabled canvas starts the screen Hidden, an
  // enabled one Shown. Without animated the screen gets no content node, and its transitions then
  // have no animator to wait for.
  TestScreen& Make(bool canvasEnabled, bool animated = true) {
    auto [root, screen] = theme::Screen<TestScreen>("TestScreen", theme::Layer::Screen);
    if (animated) theme::ScreenContent(*root);
    root->GetComponent<host::ui::Canvas>()->SetEnabled(canvasEnabled);
    host::Node& node = host.scene->AddRoot(std::move(root));
    // Subscribed before activation, so an event raised while the screen starts would be recorded
    // too.
    subscription = screen.VisibilityChanged().Subscribe([this](const ScreenVisibilityData& d) { seen.push_back(d); });
    node.SetActive(true);
    // The reference stays valid after the move above, because the scene took over the node itself
    // and did not copy it.
    return screen;
  }
  std::vector<Visibility> States() const {
    std::vector<Visibility> out;
    out.reserve(seen.size());
    for (const auto& d : seen) out.push_back(d.visibility);
    return out;
  }

  // Declared first and so destroyed last, after the subscription and the list its callback fills.
  rondix::test::SimulatedHost host;
  std::vector<ScreenVisibilityData> seen;
  host::Subscription subscription;
};

TEST_F(ScreenBehaviourTest, ShowThenHideReportEachChangeTwiceWithTheirEnds) {
  TestScreen& screen = Make(false);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Hidden);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);  // changes nothing
  // One event for two calls: a Show that arrives while the screen is already Showing is ignored.
  EXPECT_EQ(States(), (std::vector{Visibility::Showing}));
  host.RunFor(0.5);
  ASSERT_EQ(States(), (std::vector{Visibility::Showing, Visibility::Shown}));
  EXPECT_EQ(seen[1].origin, ScreenNavigationEnum::CatalogueScreen);
  EXPECT_EQ(seen[1].destination, ScreenNavigationEnum::FreePad);

  screen.Hide(ScreenNavigationEnum::LessonList, TransitionOrientation::NoTransition);
  // With NoTransition both Hiding and Hidden are raised inside the call, so the count goes from
  // two to four without a frame being run.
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
  // Showing a screen that is already Shown raises nothing, even with an orientation that would
  // animate.
  EXPECT_TRUE(seen.empty());
  screen.Hide(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Left);
  // Stops partway through the hide, so its end is still pending when Show arrives.
  host.RunFor(0.1);
  screen.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Left);
  // Shown follows Showing with no frame between them: the interrupting Show does not animate.
  // Hidden is absent because the hide was cut short.
  EXPECT_EQ(States(), (std::vector{Visibility::Hiding, Visibility::Showing, Visibility::Shown}));
  // Runs well past the time the hide would have needed. A late end would disable the canvas of a
  // screen that is meant to be visible.
  host.RunFor(1);
  EXPECT_EQ(screen.GetCurrentVisibility(), Visibility::Shown);
  EXPECT_TRUE(screen.InternalCanvas()->Enabled());
}

// A screen that slides out above the one arriving lets every tap through to it, from the first frame of its
// transition; shown again, it takes them back.
TEST_F(ScreenBehaviourTest, ATapDuringATransitionReachesOnlyTheArrivingScreen) {
  std::vector<std::string> clicks;
  // Holds the click subscriptions for the whole test; being declared after clicks, they are
  // released before the list they write to.
  std::vector<host::Subscription> kept;
  auto make = [&](const char* name, theme::Layer layer) -> TestScreen& {
    auto [root, screen] = theme::Screen<TestScreen>(name, layer);
    host::Node& content = theme::ScreenContent(*root);
    host::Node& button = content.AddChild(std::string(name) + "Button");
    // Both buttons stretch over their content, so the centre of the display lies on both and the
    // tap goes to whichever screen takes input.
    button.Rect().Stretch();
    button.AddComponent<host::ui::Image>().SetColor(host::render::Color{1, 1, 1, 1});
    kept.push_back(
        button.AddComponent<host::ui::Button>().OnClick().Subscribe([&clicks, name] { clicks.emplace_back(name); }));
    host.scene->AddRoot(std::move(root)).SetActive(true);
    return screen;
  };
  TestScreen& below = make("Below", theme::Layer::Screen);
  TestScreen& above = make("Above", theme::Layer::Cover);
  host.Frame();
  const auto& screenInfo = host.host.Screen();
  auto tap = [&] {
    const float x = static_cast<float>(screenInfo.width) / 2, y = static_cast<float>(screenInfo.height) / 2;
    // Press and release at the same point make up one click, and the frame after them lets it be
    // handled.
    host.host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, x, y}});
    host.host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, x, y}});
    host.Frame();
  };
  tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});

  above.Hide(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  below.Show(ScreenNavigationEnum::FreePad, TransitionOrientation::Bottom);
  // A single frame, so the tap is tried at the very start of the transition, with the upper screen
  // still over the centre.
  host.Frame();
  ASSERT_EQ(above.GetCurrentVisibility(), Visibility::Hiding) << "still on its way out";
  clicks.clear();
  tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"Below"});

  host.RunFor(0.5);
  above.Show(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::NoTransition);
  clicks.clear();
  tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
}

TEST_F(ScreenBehaviourTest, DirectionsThatCannotTakeAnOrientationRaiseAfterTheirFirstEvent) {
  TestScreen& screen = Make(false, false);
  // Showing has been raised by the time the orientation is refused, so the screen is left in that
  // state after the exception.
  EXPECT_THROW(screen.Show(ScreenNavigationEnum::None, TransitionOrientation::HideDelayed), std::out_of_range);
  EXPECT_EQ(States(), (std::vector{Visibility::Showing}));
  // Ends the interrupted show by hand; the screen must leave Showing before a Hide can be tried.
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
  // Announced beforehand because the failure does not come out of SetActive: the host catches it
  // and the test support counts it.
  rondix::test::ExpectEscapedErrors(1);
  auto [root, screen] = theme::Screen<UnnamedScreen>("Unnamed", theme::Layer::Screen);
  host.scene->AddRoot(std::move(root)).SetActive(true);
}

TEST(ScreenTransitionUtils, ReversesOrRefuses) {
  using O = TransitionOrientation;
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::Bottom), O::Top);
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::Left), O::Right);
  // FadeBottom is its own reverse, whereas plain Fade has none and raises.
  EXPECT_EQ(ScreenTransitionUtils::GetReserveScreenTransition(O::FadeBottom), O::FadeBottom);
  EXPECT_THROW(ScreenTransitionUtils::GetReserveScreenTransition(O::Fade), std::out_of_range);
}

}  // namespace
