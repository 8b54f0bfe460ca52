/*
 * Checks which parts of the window the UI repaints and what ends up in the pixels. A test changes
 * the scene, runs a frame, then reads the damage rectangles of that frame and single pixels from
 * the frame buffer. Nodes are placed in canvas units, 1080 x 2160 with y going up, while damage
 * and pixels use a 540 x 1080 window with y going down. One pixel is therefore two units, and a
 * node's top edge has to be subtracted from 2160 before halving.
 */
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// Pixels read as 0xAARRGGBB, so opaque red is 0xFFFF0000. The stride is counted in pixels, not
// bytes.
uint32_t Pixel(const Ui& ui, int x, int y) {
  FrameView f = ui.Frame();
  return f.pixels[static_cast<size_t>(y) * static_cast<size_t>(f.stride) + static_cast<size_t>(x)];
}

// A FrameView merely points at the pixels, so a comparison across frames needs its own copy. It
// takes whole strides, including any padding past the width.
std::vector<uint32_t> Copy(const Ui& ui) {
  FrameView f = ui.Frame();
  return {f.pixels, f.pixels + static_cast<size_t>(f.stride) * static_cast<size_t>(f.height)};
}

// One rectangle must hold all of r. An area covered by two rectangles side by side counts as not
// covered.
bool Covers(const std::vector<PixelRect>& damage, PixelRect r) {
  for (auto& d : damage)
    if (d.x <= r.x && d.y <= r.y && d.x + d.width >= r.x + r.width && d.y + d.height >= r.y + r.height) return true;
  return false;
}

// The comparisons are strict, so rectangles that share just an edge do not touch: one that ends at
// x = 50 is clear of one that starts at 50.
bool Touches(const std::vector<PixelRect>& damage, PixelRect r) {
  for (auto& d : damage)
    if (d.x < r.x + r.width && r.x < d.x + d.width && d.y < r.y + r.height && r.y < d.y + d.height) return true;
  return false;
}

// Red at the top left, blue at the bottom right of a 540 x 1080 window.
struct Scene2 {
  Image* red;
  Image* blue;
  PixelRect redPx{50, 50, 100, 100}, bluePx{300, 800, 100, 100};
  explicit Scene2(UiSim& sim) {
    // The top edge is at 2160 - 300 + 200 = 2060 units, 100 below the canvas top, which is 50 px.
    // The left edge at 100 units is also 50 px, giving redPx. Blue works out the same way to 300
    // and 800.
    red = &UiSim::Solid(UiSim::Box(*sim.canvas, "Red", 100, 2160 - 300, 200, 200), render::Color::Rgba8(255, 0, 0));
    blue = &UiSim::Solid(UiSim::Box(*sim.canvas, "Blue", 600, 2160 - 1800, 200, 200), render::Color::Rgba8(0, 0, 255));
    // Gets the first full paint out of the way, so the damage a test sees later comes from its own
    // change.
    sim.Frames(2);
  }
};

TEST(Damage, FirstFramePaintsAllThenAnIdleFramePaintsNothing) {
  UiSim sim;
  Scene2 s(sim);
  // The two sample points are the centres of the squares; the third lies outside both and shows
  // the opaque black background.
  EXPECT_EQ(Pixel(sim.ui, 100, 100), 0xFFFF0000u);
  EXPECT_EQ(Pixel(sim.ui, 350, 850), 0xFF0000FFu);
  EXPECT_EQ(Pixel(sim.ui, 10, 10), 0xFF000000u);
  auto before = Copy(sim.ui);
  sim.Frames(3);
  EXPECT_TRUE(sim.ui.Damage().empty());
  EXPECT_EQ(Copy(sim.ui), before);
  EXPECT_FALSE(sim.ui.Busy());
}

TEST(Damage, AChangedColourRepaintsOnlyItsBounds) {
  UiSim sim;
  Scene2 s(sim);
  s.red->SetColor(render::Color::Rgba8(0, 255, 0));
  sim.Frame();
  ASSERT_FALSE(sim.ui.Damage().empty());
  EXPECT_TRUE(Covers(sim.ui.Damage(), s.redPx));
  EXPECT_FALSE(Touches(sim.ui.Damage(), s.bluePx));
  int area = 0;
  for (auto& d : sim.ui.Damage()) area += d.width * d.height;
  // The square itself is 100 * 100 = 10000 px. The limit of 12100 leaves room for a border of
  // about 5 px on each side, for instance for soft edges.
  EXPECT_LT(area, 110 * 110);
  EXPECT_EQ(Pixel(sim.ui, 100, 100), 0xFF00FF00u);
  sim.Frame();
  EXPECT_TRUE(sim.ui.Damage().empty());
}

TEST(Damage, MovingHidingAndDestroyingRepaintWhereItWasAndIs) {
  UiSim sim;
  Scene2 s(sim);
  s.red->Rect().SetAnchoredPosition({100, 2160 - 700});  // 200 px lower
  sim.Frame();
  EXPECT_TRUE(Covers(sim.ui.Damage(), s.redPx));
  // The top edge is now at 2160 - 700 + 200 = 1660 units, 500 below the top, so 250 px. The old
  // place must be repainted too, or the square would show twice.
  EXPECT_TRUE(Covers(sim.ui.Damage(), {50, 250, 100, 100}));
  EXPECT_FALSE(Touches(sim.ui.Damage(), s.bluePx));
  EXPECT_EQ(Pixel(sim.ui, 100, 100), 0xFF000000u);
  EXPECT_EQ(Pixel(sim.ui, 100, 300), 0xFFFF0000u);

  s.blue->GetNode().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  sim.Frame();
  EXPECT_TRUE(Covers(sim.ui.Damage(), s.bluePx));
  uint32_t half = Pixel(sim.ui, 350, 850);
  // The lowest byte is blue. Half of 255 over black is about 128, and the tolerance allows for
  // rounding.
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);

  s.blue->GetNode().Destroy();
  sim.Frames(2);
  EXPECT_EQ(Pixel(sim.ui, 350, 850), 0xFF000000u);
  s.red->GetNode().SetActive(false);
  sim.Frame();
  // A hidden node no longer paints, so its last bounds must be remembered to clear the place it
  // leaves.
  EXPECT_TRUE(Covers(sim.ui.Damage(), {50, 250, 100, 100}));
  EXPECT_EQ(Pixel(sim.ui, 100, 300), 0xFF000000u);
}

TEST(Damage, MaskClipsPaintAndAScreenChangeRepaintsTheWindow) {
  UiSim sim;
  Node& mask = UiSim::Box(*sim.canvas, "Mask", 0, 2160 - 200, 200, 200);  // 100 x 100 px at the top left
  mask.AddComponent<RectMask>();
  UiSim::Solid(UiSim::Box(mask, "Wide", 0, 0, 1000, 200), render::Color::Rgba8(255, 255, 255));
  sim.Frames(2);
  EXPECT_EQ(Pixel(sim.ui, 50, 50), 0xFFFFFFFFu);
  // "Wide" reaches 500 px across, so this point would be white without the mask, which ends at 100
  // px.
  EXPECT_EQ(Pixel(sim.ui, 150, 50), 0xFF000000u);
  sim.host.SetScreen({768, 1024, 160, 0, 0, 768, 1024});
  sim.Frame();
  // The new size makes the whole earlier picture invalid, so a single rectangle over the full
  // window is expected.
  ASSERT_EQ(sim.ui.Damage().size(), 1u);
  EXPECT_EQ(sim.ui.Damage()[0], (PixelRect{0, 0, 768, 1024}));
  EXPECT_EQ(sim.ui.Frame().width, 768);
}

}  // namespace

namespace {

TEST(Damage, RotatedGraphicsPaintAndHitWhereTheyShow) {
  UiSim sim;
  // A bar 200 x 20 px around the window's centre, turned 30 degrees anticlockwise.
  Node& bar = sim.canvas->AddChild("Bar");
  bar.Rect().SetSizeDelta({400, 40});
  bar.Rect().SetRotation(30);
  UiSim::Solid(bar, render::Color::Rgba8(255, 255, 255));
  int hits = 0;
  // The counter belongs to the test and is written through the pointer.
  struct Counter : Component, PointerDownHandler {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void OnPointerDown(PointerEvent&) override { ++*n; }
  };
  bar.AddComponent<Counter>(&hits);
  sim.Frames(2);
  // A point 80 px along the bar from the centre lies inside its half length of 100. At 30 degrees
  // it is about 69 px across and 40 px up, so the samples are (339, 500) and, mirrored, (339,
  // 580).
  float c30 = 80 * std::cos(3.14159265f / 6), s30 = 80 * std::sin(3.14159265f / 6);
  int up = static_cast<int>(std::lround(270 + c30)), upY = static_cast<int>(std::lround(540 - s30));
  int downY = static_cast<int>(std::lround(540 + s30));
  EXPECT_EQ(Pixel(sim.ui, up, upY), 0xFFFFFFFFu);  // the right end rises on screen
  EXPECT_EQ(Pixel(sim.ui, up, downY), 0xFF000000u);
  sim.Tap({static_cast<float>(up), static_cast<float>(upY)});
  // The mirrored point is off the bar but still inside the upright box around it, so a hit test on
  // bounds alone would count 2.
  sim.Tap({static_cast<float>(up), static_cast<float>(downY)});
  EXPECT_EQ(hits, 1);
}

TEST(Damage, NestedCanvasWithItsOwnOrderPaintsAboveALaterCanvas) {
  UiSim sim;
  Node& inner = UiSim::Box(*sim.canvas, "Inner", 0, 0, 400, 400);
  // Order 10 lifts this subtree above the canvas of order 5 below, even though its parent canvas
  // is covered by it.
  inner.AddComponent<Canvas>().SetSortingOrder(10);
  UiSim::Solid(inner, render::Color::Rgba8(255, 0, 0));
  Node& other = sim.scene->AddRoot("Other");
  other.AddComponent<Canvas>().SetSortingOrder(5);
  // The second canvas needs the same reference size, so that its 1080 x 2160 cover fills the
  // window exactly.
  other.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 2160});
  UiSim::Solid(UiSim::Box(other, "Cover", 0, 0, 1080, 2160), render::Color::Rgba8(0, 0, 255));
  sim.Frames(2);
  // "Inner" takes up the bottom left 200 x 200 px, so (50, 1030) is inside it and (300, 500) is
  // not.
  EXPECT_EQ(Pixel(sim.ui, 50, 1030), 0xFFFF0000u);
  EXPECT_EQ(Pixel(sim.ui, 300, 500), 0xFF0000FFu);
  // Visible nodes are listed in paint order, so the topmost comes last.
  EXPECT_EQ(sim.ui.VisibleNodes().back().name, "Inner");
  // Turned off, the nested canvas takes its subtree off the screen.
  inner.GetComponent<Canvas>()->SetEnabled(false);
  sim.Frame();
  EXPECT_EQ(Pixel(sim.ui, 50, 1030), 0xFF0000FFu);
  EXPECT_FALSE(sim.ui.FindTarget("Inner"));
}

TEST(Damage, SafeAreaInCanvasUnits) {
  UiSim sim;
  // A 90 px notch at the top and a 40 px bar at the bottom of the 540 x 1080 window.
  sim.host.SetScreen({540, 1080, 160, 0, 90, 540, 950});
  sim.Frame();
  Rect safe = sim.canvas->GetComponent<Canvas>()->SafeArea();
  // The screen gives its safe area from the top in pixels, the canvas from the bottom in units.
  // Below it remain 1080 - 90 - 950 = 40 px, which is 80 units, and the height is 950 * 2 = 1900.
  EXPECT_EQ(safe, (Rect{0, 80, 1080, 1900}));
}

}  // namespace
