/*
 * Checks that a screen's content is inset by the display's safe area and is laid out again when
 * that area changes while the screen is open.
 */
#include "app/theme/Builders.h"
#include "app/theme/Transitions.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenSafeAreaTest, AScreensContentKeepsClearOfTheNotchAndFollowsTheWindow) {
  rondix::test::SimulatedHost host;
  host::ScreenInfo screen;
  screen.width = 1104;
  screen.height = 2208;
  screen.safeY = 92;  // a notch of 92 pixels at the top
  screen.safeWidth = 1104;
  // The safe area starts below the notch and reaches the bottom edge, so only the top offset
  // should move.
  screen.safeHeight = 2208 - 92;
  host.host.SetScreen(screen);
  host::NodePtr root = theme::ScreenRoot("Screen", theme::Layer::Screen);
  host::Node& content = theme::ScreenContent(*root);
  // Ownership moves to the scene but the node stays where it is, so the content reference remains
  // valid.
  host.scene->AddRoot(std::move(root)).SetActive(true);
  host.Frame();
  // 92 pixels of 2208 are 92 units of the 2208-unit reference.
  EXPECT_NEAR(content.Rect().offsetMax().y, -92, 0.01f);
  EXPECT_NEAR(content.Rect().offsetMin().y, 0, 0.01f);

  screen.safeY = 0;
  screen.safeHeight = 2208;
  host.host.SetScreen(screen);
  host.Frame();
  EXPECT_NEAR(content.Rect().offsetMax().y, 0, 0.01f) << "the notch went with the rotation";
}

}  // namespace
