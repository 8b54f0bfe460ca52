#include "host/ui/Button.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "tests/host/ui/UiFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// Records the pointer events a pad receives, so several fingers can be told apart.
struct Pad : Component, PointerDownHandler, PointerUpHandler {
  std::vector<std::string>* log;
  explicit Pad(std::vector<std::string>* l) : log(l) {}
  void OnPointerDown(PointerEvent& e) override {
    log->push_back(GetNode().Name() + " down " + std::to_string(e.pointerId));
  }
  void OnPointerUp(PointerEvent& e) override {
    log->push_back(GetNode().Name() + " up " + std::to_string(e.pointerId));
  }
};

Button& MakeButton(Node& parent, std::string name, float x, float y, int* clicks) {
  Node& n = UiSim::Box(parent, std::move(name), x, y, 300, 120);
  UiSim::Solid(n);
  auto& b = n.AddComponent<Button>();
  static std::vector<Subscription> keep;
  keep.push_back(b.OnClick().Subscribe([clicks] { ++*clicks; }));
  return b;
}

TEST(Pointer, ScreenAndLocalPointsRoundTripThroughTheScaler) {
  UiSim sim;
  Node& box = UiSim::Box(*sim.canvas, "Box", 100, 200, 400, 300);
  sim.Frame();
  // 1080 x 2160 units in a 540 x 1080 window: a unit is half a pixel, and y turns over.
  Vec2 corner = LocalToScreen(box.Rect(), {0, 0});
  EXPECT_FLOAT_EQ(corner.x, 50);
  EXPECT_FLOAT_EQ(corner.y, 1080 - 100);
  for (Vec2 p : {Vec2{10, 20}, Vec2{270.5f, 333.25f}, Vec2{539, 1079}}) {
    Vec2 back = LocalToScreen(box.Rect(), ScreenToLocal(box.Rect(), p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  Rect px = ScreenBounds(box.Rect());
  EXPECT_EQ(px, (Rect{50, 1080 - 250, 200, 150}));
}

TEST(Pointer, TwoFingersPressAndReleaseIndependently) {
  UiSim sim;
  std::vector<std::string> log;
  Node& a = UiSim::Box(*sim.canvas, "A", 0, 0, 500, 500);
  Node& b = UiSim::Box(*sim.canvas, "B", 540, 0, 500, 500);
  UiSim::Solid(a), UiSim::Solid(b);
  a.AddComponent<Pad>(&log), b.AddComponent<Pad>(&log);
  sim.Frame();

  sim.Down(1, UiSim::At(a));
  sim.Down(2, UiSim::At(b));
  // Dispatched as it arrives, not at the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"A down 1", "B down 2"}));
  sim.Frame();
  sim.Up(2, UiSim::At(b));
  sim.Up(1, UiSim::At(a));
  EXPECT_EQ(log, (std::vector<std::string>{"A down 1", "B down 2", "B up 2", "A up 1"}));
}

TEST(Pointer, TopmostTargetTakesThePressAcrossCanvasesAndGroups) {
  UiSim sim;
  int under = 0, over = 0, front = 0;
  MakeButton(*sim.canvas, "Under", 100, 100, &under);
  Button& overButton = MakeButton(*sim.canvas, "Over", 100, 100, &over);
  // A second canvas sorted above the first covers part of it.
  Node& top = sim.scene->AddRoot("Top");
  top.AddComponent<Canvas>().SetSortingOrder(5);
  top.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 2160});
  MakeButton(top, "Front", 100, 1000, &front);
  sim.Frame();

  sim.Tap(UiSim::At(overButton.GetNode()));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // A group that lets pointers through uncovers the button beneath.
  overButton.GetNode().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  sim.Tap(UiSim::At(overButton.GetNode()));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(sim.ui.FindTarget("Front")->name, "Front");
  sim.Tap({sim.ui.FindTarget("Front")->rect.x + 5.f, sim.ui.FindTarget("Front")->rect.y + 5.f});
  EXPECT_EQ(front, 1);
}

TEST(Pointer, ButtonThatDestroysItsOwnScreenInsideOnClick) {
  UiSim sim;
  Node& screen = UiSim::Box(*sim.canvas, "Screen", 0, 0, 1080, 2160);
  UiSim::Solid(screen, render::Color::Rgba8(11, 0, 36));
  Node& close = UiSim::Box(screen, "Close", 100, 100, 300, 120);
  UiSim::Solid(close);
  auto& button = close.AddComponent<Button>();
  int clicks = 0;
  Subscription sub = button.OnClick().Subscribe([&] {
    ++clicks;
    screen.Destroy();
    UiSim::Solid(UiSim::Box(*sim.canvas, "Next", 0, 0, 50, 50));
  });
  sim.Frame();
  Vec2 at = UiSim::At(close);
  sim.Tap(at);
  EXPECT_EQ(clicks, 1);
  sim.Frames(2);
  EXPECT_FALSE(sim.ui.FindTarget("Close"));
  EXPECT_TRUE(sim.ui.FindTarget("Next"));
  // Nothing is left pressed: a later tap at the same place reaches no one.
  sim.Tap(at);
  EXPECT_EQ(clicks, 1);
}

TEST(Pointer, DragThatStartsOnAButtonScrollsAndCancelsTheClick) {
  UiSim sim;
  Node& view = UiSim::Box(*sim.canvas, "List", 0, 0, 1080, 1000);
  UiSim::Solid(view, render::Color::Rgba8(11, 0, 36));
  view.AddComponent<RectMask>();
  Node& content = view.AddChild("Content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 3000});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetContent(&content.Rect());
  scroll.SetHorizontal(false);
  int clicks = 0;
  Button& row = MakeButton(content, "Row", 100, 2600, &clicks);
  sim.Frame();

  Vec2 start = UiSim::At(row.GetNode());
  // Finger up by 150 px (300 units): past the threshold, so the list moves and the row does not click.
  sim.Drag(1, start, {start.x, start.y - 150}, 10);
  sim.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(row.IsPressed());
  EXPECT_GT(content.Rect().anchoredPosition().y, 250);
  // A small wobble below the threshold is still a tap.
  scroll.StopMovement();
  sim.Frames(30);
  Vec2 now = UiSim::At(row.GetNode());
  sim.Drag(1, now, {now.x + 3, now.y - 3}, 2);
  sim.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(Pointer, FindTargetByNameAndByTextPrefersTheTopmost) {
  UiSim sim;
  Node& hidden = UiSim::Box(*sim.canvas, "Label", 0, 0, 400, 100);
  hidden.AddComponent<Text>().SetText("Play");
  Node& shown = UiSim::Box(*sim.canvas, "Label", 0, 1000, 400, 100);
  shown.AddComponent<Text>().SetText("Play");
  // Outside its mask a label is not on screen.
  Node& clip = UiSim::Box(*sim.canvas, "Clip", 0, 1500, 100, 100);
  clip.AddComponent<RectMask>();
  UiSim::Box(clip, "Outside", 500, 0, 100, 100).AddComponent<Text>().SetText("Hidden");
  UiSim::Box(clip, "Half", 50, 0, 100, 100).AddComponent<Text>().SetText("Half");
  // Nor is one faded out.
  Node& faded = UiSim::Box(*sim.canvas, "Faded", 0, 1800, 400, 100);
  faded.AddComponent<Text>().SetText("Gone");
  faded.AddComponent<CanvasGroup>().SetAlpha(0);
  sim.Frame();

  auto byName = sim.ui.FindTarget("Label");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->rect.y, 1080 - 550);  // the later sibling, painted on top
  auto byText = sim.ui.FindTarget("\"Play\"");
  ASSERT_TRUE(byText);
  EXPECT_EQ(byText->rect, byName->rect);
  EXPECT_FALSE(sim.ui.FindTarget("\"Hidden\""));
  // Partly masked, a node reports the part that shows.
  EXPECT_EQ(sim.ui.FindTarget("Half")->rect, (PixelRect{25, 1080 - 800, 25, 50}));
  EXPECT_FALSE(sim.ui.FindTarget("Faded"));
  EXPECT_FALSE(sim.ui.FindTarget("Play"));  // a text is found only in quotes
  hidden.SetActive(false);
  shown.SetActive(false);
  EXPECT_FALSE(sim.ui.FindTarget("Label"));
}

}  // namespace
