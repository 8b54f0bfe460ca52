#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Ui.h"
#include "kits/ui-kit/safe-area/AsymmetricSafeArea.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"
#include "kits/ui-kit/safe-area/VfxSortingOrder.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

using namespace host;
using QUV::Kit::UiKit::SafeArea::SafeAreaContainer;
using QUV::Kit::UiKit::SafeArea::VfxSortingOrder;
using TreskScripts::Utils::AsymmetricSafeArea;

namespace {

// Counts the rectangle changes its node reports, to see what an update wrote.
struct RectProbe : Component {
  int changes = 0;
  void OnRectChanged() override { ++changes; }
};

// A phone of 1080 x 2340 pixels with a 90-pixel notch at the top, under a canvas of reference 1080 x 1920.
class SafeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Ui::Get();
    sim.host.SetScreen({1080, 2340, 400, 0, 90, 1080, 2250});
    Node& root = sim.scene->AddRoot("Canvas");
    root.AddComponent<ui::Canvas>();
    scaler = &root.AddComponent<ui::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    panel = &root.AddChild("Safe");
    panel->Rect().Stretch();
    probe = &panel->AddComponent<RectProbe>();
  }

  rondix::test::SimulatedHost sim;
  ui::CanvasScaler* scaler = nullptr;
  Node* panel = nullptr;
  RectProbe* probe = nullptr;
};

constexpr float NotchTop = 90.f * 1920.f / 2340.f;  // about 73.85 canvas units

TEST_F(SafeAreaTest, ContainerInsetsTheNotchAndAddsExtraMargins) {
  auto& safe = panel->AddComponent<SafeAreaContainer>();
  safe.SetCanvasScaler(scaler);
  safe.UpdateMargins();
  EXPECT_NEAR(panel->Rect().offsetMax().x, 0, 1e-4);
  EXPECT_NEAR(panel->Rect().offsetMax().y, -NotchTop, 1e-3);
  EXPECT_NEAR(panel->Rect().offsetMin().x, 0, 1e-4);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 0, 1e-4);

  safe.SetExtraMarginBottom(150);
  safe.SetExtraMarginLeft(10);
  safe.SetExtraMarginTop(5);
  EXPECT_NEAR(panel->Rect().offsetMin().x, 10, 1e-4);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 150, 1e-4);
  EXPECT_NEAR(panel->Rect().offsetMax().y, -(NotchTop + 5), 1e-3);

  // Settles after the frame: the rectangle's own change report does not restart the update in a loop.
  sim.Frame();
  sim.Frame();
  int settled = probe->changes;
  safe.SetExtraMarginBottom(150);  // the same value updates, but writes nothing
  sim.Frame();
  EXPECT_EQ(probe->changes, settled);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 150, 1e-4);
}

TEST_F(SafeAreaTest, FullScreenSafeAreaWritesNothing) {
  sim.host.SetScreen({1080, 2340, 400, 0, 0, 1080, 2340});
  sim.Frame();
  int before = probe->changes;
  auto& safe = panel->AddComponent<SafeAreaContainer>();
  safe.SetCanvasScaler(scaler);
  sim.Frame();
  EXPECT_EQ(panel->Rect().offsetMin(), (Vec2{0, 0}));
  EXPECT_EQ(panel->Rect().offsetMax(), (Vec2{0, 0}));
  EXPECT_EQ(probe->changes, before);
}

TEST_F(SafeAreaTest, EachAxisScalesOnItsOwn) {
  // Insets on all sides of a landscape-ish screen: x by 1080 / 1200, y by 1920 / 2000.
  sim.host.SetScreen({1200, 2000, 400, 60, 100, 1200 - 60 - 40, 2000 - 100 - 50});
  auto& safe = panel->AddComponent<SafeAreaContainer>();
  safe.SetCanvasScaler(scaler);
  safe.UpdateMargins();
  EXPECT_NEAR(panel->Rect().offsetMin().x, 60 * 0.9f, 1e-3);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 50 * 0.96f, 1e-3);
  EXPECT_NEAR(panel->Rect().offsetMax().x, -40 * 0.9f, 1e-3);
  EXPECT_NEAR(panel->Rect().offsetMax().y, -100 * 0.96f, 1e-3);
}

TEST_F(SafeAreaTest, AsymmetricLeavesSwitchedOffEdgesAtZero) {
  sim.host.SetScreen({1080, 2340, 400, 0, 90, 1080, 2250 - 60});  // a notch and a gesture bar
  auto& safe = panel->AddComponent<AsymmetricSafeArea>();
  safe.SetCanvasScaler(scaler);
  safe.UpdateMargins();
  EXPECT_NEAR(panel->Rect().offsetMax().y, -NotchTop, 1e-3);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 60.f * 1920 / 2340, 1e-3);

  safe.SetTopEnabled(false);
  EXPECT_FALSE(safe.TopEnabled());
  EXPECT_EQ(panel->Rect().offsetMax().y, 0);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 60.f * 1920 / 2340, 1e-3);

  // Setting the same value again does not update: a changed screen is not picked up by it.
  sim.host.SetScreen({1080, 2340, 400, 0, 0, 1080, 2340});
  safe.SetTopEnabled(false);
  EXPECT_NEAR(panel->Rect().offsetMin().y, 60.f * 1920 / 2340, 1e-3);
  safe.SetBottomEnabled(false);
  EXPECT_EQ(panel->Rect().offsetMin().y, 0);
}

TEST_F(SafeAreaTest, SortingOrderFindsTheCanvasOnItsNode) {
  Node& effect = panel->AddChild("Effect");
  auto& canvas = effect.AddComponent<ui::Canvas>();
  auto& order = effect.AddComponent<VfxSortingOrder>();
  order.SetSortingOrder(42);
  order.OnValidate();
  EXPECT_EQ(order.renderer(), &canvas);
  EXPECT_EQ(canvas.sortingOrder(), 42);
  EXPECT_TRUE(canvas.overrideSorting());
}

}  // namespace
