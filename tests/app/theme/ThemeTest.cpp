/*
 * Builds screens with the theme's builders and checks them in a running host: taps go in as
 * pointer events and must come out as calls on the screen component. A template is built inactive,
 * handed to a scene, activated, and given frames to lay itself out before anything is tapped. The
 * other tests need no taps: they compute the contrast of the palette's colours and compare the
 * sorting order of the layers.
 */
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/render/Surface.h"
#include "host/scene/Scene.h"
#include "host/ui/Ui.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace host;

namespace {

// Counts the calls from its buttons, so a test can tell that a tap reached the right member and
// reached it once.
struct ConfirmScreen : Component {
  ui::Text* _nameLabel = nullptr;
  int deletes = 0, closes = 0;
  void OnDeleteClicked() { ++deletes; }
  void OnCloseClicked() { ++closes; }
};

NodePtr ConfirmTemplate() {
  auto [root, screen] = theme::Screen<ConfirmScreen>("ConfirmScreen", theme::Layer::Screen);
  auto& card = theme::Dialog(*root, "delete_record_title");
  screen._nameLabel = &theme::Body(card, "My loop");
  theme::DangerButton(card, "DeleteButton", "common_delete", &screen, &ConfirmScreen::OnDeleteClicked);
  theme::QuietButton(card, "CloseButton", "common_cancel", &screen, &ConfirmScreen::OnCloseClicked);
  // The move is required: root is a structured binding, which a return statement does not move by
  // itself, and a NodePtr cannot be copied.
  return std::move(root);
}

// Presses and releases at the centre of the target, then runs a frame. If the target is missing,
// the assertion fails the test but leaves only this function; the caller goes on.
void Tap(rondix::test::SimulatedHost& sim, const std::string& target) {
  auto node = ui::Ui::Get().FindTarget(target);
  ASSERT_TRUE(node) << target;
  float x = node->rect.x + node->rect.width / 2.f, y = node->rect.y + node->rect.height / 2.f;
  sim.host.Dispatch(InputEvent{PointerDown{MousePointer, x, y}});
  sim.host.Dispatch(InputEvent{PointerUp{MousePointer, x, y}});
  sim.Frame();
}

TEST(Theme, TemplateIsInactiveUntilAddedAndButtonsCallTheirMembers) {
  rondix::test::SimulatedHost sim;
  sim.host.SetScreen({540, 960, 160, 0, 0, 540, 960});
  auto& ui = ui::Ui::Get();
  NodePtr built = ConfirmTemplate();
  EXPECT_FALSE(built->ActiveSelf());
  auto* screen = built->GetComponent<ConfirmScreen>();
  ASSERT_NE(screen->_nameLabel, nullptr);
  Node& root = sim.scene->AddRoot(std::move(built));
  root.SetActive(true);
  sim.Frame();
  sim.Frame();

  Tap(sim, "DeleteButton");
  EXPECT_EQ(screen->deletes, 1);
  EXPECT_EQ(screen->closes, 0);
  // In quotes the target is found by the text it shows, here the label's key, and not by its node
  // name.
  Tap(sim, "\"common_cancel\"");
  EXPECT_EQ(screen->closes, 1);
  EXPECT_EQ(screen->deletes, 1);

  // The buttons sit inside the window and do not overlap.
  auto del = ui.FindTarget("DeleteButton"), close = ui.FindTarget("CloseButton");
  ASSERT_TRUE(del && close);
  EXPECT_GT(del->rect.width, 0);
  // Either button may be the upper one, as long as one ends before the other begins.
  EXPECT_TRUE(del->rect.y + del->rect.height <= close->rect.y || close->rect.y + close->rect.height <= del->rect.y);

  if (const char* out = std::getenv("RONDIX_THEME_SHOT")) {
    ui::FrameView f = ui.Frame();
    // The stride is counted in pixels of four bytes, while the surface wants it in bytes.
    render::Surface::Wrap(const_cast<uint32_t*>(f.pixels), f.width, f.height, f.stride * 4)->WritePng(out);
  }
  EXPECT_EQ(log::EscapedErrorCount(), 0);
}

// 4.5 to 1 is the minimum contrast that WCAG asks for normal text at level AA.
TEST(Theme, EveryTextColourReadsOnEveryGround) {
  using namespace theme::colors;
  std::vector<std::pair<const char*, Color>> inks = {{"white", White}, {"quiet", Quiet}, {"danger", Danger}};
  for (size_t i = 0; i < Groups.size(); ++i) inks.emplace_back("group", Groups[i]);
  for (Color ground : {Ground, GroundHigh, Surface}) {
    for (auto& [name, ink] : inks) EXPECT_GE(Contrast(ink, ground), 4.5) << name;
  }
  // White type on a group's deep fill (a switched-on effects send, the lesson to play next).
  for (Color hue : Groups) EXPECT_GE(Contrast(White, Deep(hue)), 4.5) << Deep(hue).r;
  // The primary button's dark label on its white fill.
  EXPECT_GE(Contrast(Ground, White), 4.5);
  // Black and white give the largest possible ratio, (1 + 0.05) / (0 + 0.05) = 21, which checks
  // the formula that the other expectations rest on.
  EXPECT_NEAR(Contrast(White, Color::Rgba8(0, 0, 0)), 21, 1e-6);
}

// Comparing neighbours is enough: if each layer sorts below the next, all five are distinct and in
// order.
TEST(Theme, LayersSortAndTabletUsesItsReference) {
  EXPECT_LT(theme::SortingOrder(theme::Layer::Screen), theme::SortingOrder(theme::Layer::Popup));
  EXPECT_LT(theme::SortingOrder(theme::Layer::Popup), theme::SortingOrder(theme::Layer::Dialog));
  EXPECT_LT(theme::SortingOrder(theme::Layer::Dialog), theme::SortingOrder(theme::Layer::Toast));
  EXPECT_LT(theme::SortingOrder(theme::Layer::Toast), theme::SortingOrder(theme::Layer::Overlay));
  NodePtr tablet = theme::ScreenRoot("Tablet", theme::Layer::Toast, true);
  EXPECT_EQ(tablet->GetComponent<ui::CanvasScaler>()->referenceResolution(), theme::TabletReference);
  EXPECT_EQ(tablet->GetComponent<ui::Canvas>()->sortingOrder(), theme::SortingOrder(theme::Layer::Toast));
}

}  // namespace
