#include "host/ui/ScrollRect.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// A vertical list: a viewport of 1000 units over 3000 units of content, the content's top at the top.
struct List {
  Node* view;
  Node* content;
  ScrollRect* scroll;
  explicit List(UiSim& sim) {
    view = &UiSim::Box(*sim.canvas, "List", 0, 500, 1080, 1000);
    UiSim::Solid(*view);
    view->AddComponent<RectMask>();
    content = &view->AddChild("Content");
    content->Rect().SetAnchors({0, 1}, {1, 1});
    content->Rect().SetPivot({0.5f, 1});
    content->Rect().SetSizeDelta({0, 3000});
    scroll = &view->AddComponent<ScrollRect>();
    scroll->SetContent(&content->Rect());
    scroll->SetHorizontal(false);
    sim.Frame();
  }
  float Y() const { return content->Rect().anchoredPosition().y; }
};

TEST(ScrollRect, FlingCoastsWithInertiaAndComesToRest) {
  UiSim sim;
  List list(sim);
  Vec2 mid = UiSim::At(*list.view);
  // 200 px up in 10 frames: 1200 units a second when the finger lifts.
  sim.Drag(1, mid, {mid.x, mid.y - 200}, 10);
  float released = list.Y();
  EXPECT_GT(list.scroll->velocity().y, 600);
  EXPECT_TRUE(sim.ui.Busy());
  sim.Frames(30);
  float coasted = list.Y();
  EXPECT_GT(coasted, released + 100);
  // Deceleration: the second half second covers less than the first.
  sim.Frames(30);
  EXPECT_LT(list.Y() - coasted, coasted - released);
  sim.Frames(600);
  EXPECT_EQ(list.scroll->velocity().y, 0);
  EXPECT_FALSE(sim.ui.Busy());
  EXPECT_LE(list.Y(), 2000.01f);  // never past the end for long
}

TEST(ScrollRect, ElasticPullPastTheTopSpringsBack) {
  UiSim sim;
  List list(sim);
  Vec2 mid = UiSim::At(*list.view);
  // Pulled down at the top: the content follows by less than the finger (rubber band).
  sim.Drag(1, mid, {mid.x, mid.y + 200}, 20, false);
  float pulled = list.Y();
  EXPECT_LT(pulled, -50);
  EXPECT_GT(pulled, -400);
  sim.Up(1, {mid.x, mid.y + 200});
  sim.Frames(6);
  EXPECT_GT(list.Y(), pulled);
  sim.Frames(60);
  EXPECT_NEAR(list.Y(), 0, 0.5);
  EXPECT_FALSE(sim.ui.Busy());
}

TEST(ScrollRect, ClampedStopsAtTheEndsAndWheelAndNormalizedPositionAgree) {
  UiSim sim;
  List list(sim);
  list.scroll->SetMovementType(ScrollRect::Movement::Clamped);
  Vec2 mid = UiSim::At(*list.view);
  sim.Drag(1, mid, {mid.x, mid.y + 300}, 10);
  sim.Frames(10);
  EXPECT_FLOAT_EQ(list.Y(), 0);
  EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);  // 1 is the top

  std::vector<float> seen;
  Subscription sub = list.scroll->OnValueChanged().Subscribe([&](Vec2 p) { seen.push_back(p.y); });
  sim.host.Dispatch(Wheel{mid.x, mid.y, 0, 5});  // five steps up: the content rises
  sim.Frame();
  EXPECT_FLOAT_EQ(list.Y(), 300);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 1 - 300.f / 2000, 1e-4);

  list.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.Y(), 2000, 0.01);
  list.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(list.Y(), 1000, 0.01);
  sim.host.Dispatch(Wheel{mid.x, mid.y, 0, -100});
  EXPECT_FLOAT_EQ(list.Y(), 0);
}

// What a list that recycles its rows does: it watches the drags of the scroll view it sits beside.
struct DragWatcher : Component, DragHandler {
  std::vector<std::string> seen;
  void OnBeginDrag(PointerEvent&) override { seen.push_back("begin"); }
  void OnEndDrag(PointerEvent&) override { seen.push_back("end"); }
};

TEST(ScrollRect, OtherHandlersOnTheSameNodeSeeTheDragToo) {
  UiSim sim;
  List list(sim);
  auto& watcher = list.view->AddComponent<DragWatcher>();
  Vec2 mid = UiSim::At(*list.view);
  sim.Drag(1, mid, {mid.x, mid.y - 100}, 5);
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"begin", "end"}));
  EXPECT_GT(list.Y(), 100);
}

TEST(ScrollRect, StopMovementEndsACoast) {
  UiSim sim;
  List list(sim);
  Vec2 mid = UiSim::At(*list.view);
  sim.Drag(1, mid, {mid.x, mid.y - 200}, 10);
  sim.Frames(3);
  list.scroll->StopMovement();
  float at = list.Y();
  sim.Frames(20);
  EXPECT_FLOAT_EQ(list.Y(), at);
}

}  // namespace
