#include "tests/kits/ui-kit/recycler/RecyclerFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace rondix::test;

namespace {

// A strip of twenty cells 200 wide in a viewport 1000 wide whose pivot is its centre, as snapping strips are.
struct Strip : RecyclerSim {
  std::vector<RecyclerEntryPtr> entries;
  std::vector<int> focused;  // -1 for none
  host::Subscription focus;

  explicit Strip(RecyclerSettings settings = [] {
    RecyclerSettings s;
    s.magnetism = true;
    return s;
  }()) {
    Make(Direction::Horizontal, 1000, 300, settings, {0.5f, 0.5f});
    focus = List().HandleFocusedEntryChange().Subscribe(
        [this](const RecyclerEntryPtr& e) { focused.push_back(e ? std::static_pointer_cast<Cell>(e)->ID() : -1); });
    List().Configure<Cell>(Sized(200, 300));
    entries = List().AddMultipleEntries<Cell>(Data(0, 20));
    List().StartDisplay();
  }
  // Places the content so that its local position relative to the viewport's centre is d.
  void ContentAt(float d) { content->Rect().SetAnchoredPosition({d + 500, 0}); }
  int Target() {
    for (int i = 0; i < 600 && List().MagnetismState() == ScrollMagnetismStatus::AutomaticScroll; ++i) Frame();
    return focused.empty() ? -2 : focused.back();
  }
};

TEST(RecyclerMagnetism, StartFocusesTheFirstEntryWithoutMoving) {
  Strip strip;
  EXPECT_EQ(strip.focused, (std::vector{0}));
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::Snapped);
  EXPECT_FLOAT_EQ(strip.List().GetScrollPosition(), 1);
}

TEST(RecyclerMagnetism, AnEmptyListHasNothingToSnapTo) {
  RecyclerSim empty;
  RecyclerSettings s;
  s.magnetism = true;
  s.maxElementsPerEntryGroup = 3;  // corrected to one per group
  empty.Make(Direction::Horizontal, 1000, 300, s, {0.5f, 0.5f});
  empty.List().Configure<Cell>(Sized(200, 300));
  empty.List().StartDisplay();
  EXPECT_FALSE(empty.List().FocusedEntry());
  empty.List().OnScrollStart();
  empty.List().OnScrollEnd(0);  // nothing to snap to
  EXPECT_EQ(empty.List().MagnetismState(), ScrollMagnetismStatus::WaitingForManualInputEnd);
}

struct ChoiceCase {
  float d, velocity;
  int expected;
};

TEST(RecyclerMagnetism, ReleaseChoosesTheEntryAheadUnlessItIsFarTooFar) {
  // Centres lie at d = -100, -300, ...; entry 4 at -900 and entry 3 at -700.
  const ChoiceCase cases[] = {
      {-830, 150, 3},   // slow release to the right: the entry on that side
      {-830, 2, 4},     // no direction: the nearest
      {-830, -150, 4},  // to the left: entry 4 lies that way and is also nearest
      {-880, 150, 4},   // 180 against 20: nine times farther, abandoned
      {-870, 150, 3},   // 170 against 30: kept
      {-900, 150, 4},   // already centred
  };
  for (const auto& c : cases) {
    Strip strip;
    strip.ContentAt(c.d);
    strip.Frame();
    strip.List().OnScrollStart();
    strip.List().OnScrollEnd(c.velocity);
    EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::AutomaticScroll) << c.d;
    EXPECT_EQ(strip.Target(), c.expected) << c.d << " at " << c.velocity;
    EXPECT_FLOAT_EQ(strip.List().GetScrollPosition(), 500 - 200.f * static_cast<float>(c.expected) - 100);
    EXPECT_EQ(strip.focused.front(), 0);
    EXPECT_EQ(strip.focused[1], -1);  // the drag's start, then the target
    EXPECT_EQ(strip.focused.size(), 3u);
  }
}

TEST(RecyclerMagnetism, GlideCoversItsShareEachFrameAndLandsExactly) {
  Strip strip;
  strip.ContentAt(-830);
  strip.Frame();
  float start = strip.List().GetScrollPosition(), target = 500 - 700;
  strip.List().OnScrollStart();
  strip.List().OnScrollEnd(150);
  strip.Frame();
  EXPECT_NEAR(strip.List().GetScrollPosition(), start + (target - start) * 8.f / 60.f, 0.01f);
  int frames = 1;
  while (strip.List().MagnetismState() == ScrollMagnetismStatus::AutomaticScroll && frames < 200) {
    float before = strip.List().GetScrollPosition();
    strip.Frame();
    ++frames;
    if (strip.List().MagnetismState() == ScrollMagnetismStatus::AutomaticScroll)
      EXPECT_GE(std::abs(target - strip.List().GetScrollPosition()), 5.f);
    else
      EXPECT_LT(std::abs(target - (before + (target - before) * 8.f / 60.f)), 5.f);
  }
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::Snapped);
  EXPECT_EQ(strip.List().GetScrollPosition(), target);
  EXPECT_EQ(strip.focused.back(), 3);
}

TEST(RecyclerMagnetism, FastReleaseCoastsUntilSlowOrAtAnEnd) {
  Strip strip;
  strip.scrollRect->SetDecelerationRate(1);  // the speed holds until the test changes it
  strip.ContentAt(-2500);
  strip.Frame();
  strip.List().OnScrollStart();
  strip.scrollRect->SetVelocity({-500, 0});
  strip.List().OnScrollEnd(-500);
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::MonitoringInertia);
  strip.Frames(3);
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::MonitoringInertia);
  strip.scrollRect->SetVelocity({-150, 0});
  strip.Frame();
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::AutomaticScroll);
  EXPECT_EQ(strip.scrollRect->velocity().x, 0);  // the glide took over from the inertia
  strip.Target();

  // At the end of the list the speed reads as 0, so a fast coast is cut in the next frame; there entry 17
  // is centred already and the glide lands at once.
  strip.List().OnScrollStart();
  strip.scrollRect->SetHorizontalNormalizedPosition(1);
  strip.scrollRect->SetVelocity({-5000, 0});
  strip.List().OnScrollEnd(-5000);
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::MonitoringInertia);
  strip.Frame();
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::Snapped);
  EXPECT_EQ(strip.focused.back(), 17);
}

TEST(RecyclerMagnetism, ARealDragReportsNoneThenTheTarget) {
  Strip strip;
  host::Vec2 at = UiSim::At(*strip.scroll, 0.7f, 0.5f), to = UiSim::At(*strip.scroll, 0.45f, 0.5f);
  strip.Drag(host::MousePointer, at, to, 30);
  strip.Frames(120);
  EXPECT_EQ(strip.List().MagnetismState(), ScrollMagnetismStatus::Snapped);
  ASSERT_EQ(strip.focused.size(), 3u);
  EXPECT_EQ(strip.focused[1], -1);
  EXPECT_GE(strip.focused[2], 1);
  float target = 500 - 200.f * static_cast<float>(strip.focused[2]) - 100;
  EXPECT_EQ(strip.List().GetScrollPosition(), target);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

}  // namespace
