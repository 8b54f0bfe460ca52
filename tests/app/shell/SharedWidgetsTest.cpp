#include "app/shell/widgets/CrashTester.h"
#include "app/shell/widgets/CurrencyUtils.h"
#include "app/shell/widgets/InteractableSlider.h"
#include "app/shell/widgets/MultipleLayersButton.h"
#include "app/shell/widgets/PoolManager.h"
#include "app/shell/widgets/ScrollListVisibilityHandler.h"
#include "app/shell/widgets/StringUtils.h"
#include "app/shell/widgets/TextWithEvent.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace TreskScripts::Utils;

// Fractions are cut and not rounded, so 59.99 stays 00:59. Minutes are padded to two digits but
// may grow: 3600 gives 60:00 and 6000.5 gives 100:00. Negative input and NaN count as zero; NaN
// must be caught before any conversion to an integer, which C++ leaves undefined for it.
TEST(StringUtilsTest, FormatSecondsTruncatesAndNeverWrapsMinutes) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},     {0.999f, "00:00"},
               {1, "00:01"},     {59.99f, "00:59"},
               {61.5f, "01:01"}, {599.99f, "09:59"},
               {3600, "60:00"},  {6000.5f, "100:00"},
               {-3, "00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::FormatSeconds(c.seconds), c.text) << c.seconds;
}

// The first letter is a character and not a byte: é takes two bytes in UTF-8, and ß becomes the
// two letters SS, so the result may differ in length from the input. Text that is empty or starts
// with a digit comes back unchanged.
TEST(StringUtilsTest, UpperFirstCharTouchesOnlyTheFirstLetter) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"a", "A"}, {"hello World", "Hello World"}, {"éte", "Éte"}, {"1st", "1st"}, {"ßx", "SSx"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::UpperFirstChar(c.in), c.out) << c.in;
}

TEST(StringUtilsTest, FloatsAreEqualOnlyStrictlyInsideEpsilon) {
  EXPECT_TRUE(Floats::AreEquals(1.0f, 1.05f, 0.1f));
  // 1.0, 1.5 and 0.5 are exact in binary, so the difference equals epsilon with no rounding. The
  // swapped pair below shows that the sign of the difference does not matter.
  EXPECT_FALSE(Floats::AreEquals(1.0f, 1.5f, 0.5f)) << "the bound itself is outside";
  EXPECT_FALSE(Floats::AreEquals(1.5f, 1.0f, 0.5f));
}

TEST(StringUtilsTest, CurrenciesTakeTheirRegionsFormatAndUnknownCodesTwoDecimals) {
  rondix::test::SimulatedHost host;
  // Searches for the number alone, leaving the currency sign and its position open. The unknown
  // code is compared whole: it gets no sign at all.
  EXPECT_NE(CurrencyUtils::FormatCurrency(1.5f, "USD").find("1.50"), std::string::npos);
  EXPECT_NE(CurrencyUtils::FormatCurrency(1.5f, "EUR").find("1,50"), std::string::npos);
  EXPECT_EQ(CurrencyUtils::FormatCurrency(1.5f, "XYZ"), "1.50");
}

// Records the last visibility it was given.
struct Cell : TreskScripts::Catalogue::VisibilityManageableItem {
  void SetContentVisibility(bool v) override { visible = v; }
  bool visible = false;
};

TEST(ScrollListVisibilityHandlerTest, ACellShowsWhenAnyPartOfItIsInsideTheWindow) {
  // The window is [0, 1000) scrolled by p.
  struct Case {
    float p, q, s;
    bool visible;
  } cases[] = {
      {0, 950, 100, true},     // near edge inside
      {0, 1000, 100, false},   // starts where the window ends
      {0, 0, 50, true},        // far edge inside
      {100, 0, 100, false},    // ends where the window starts
      {0, 0, 100, true},       // flush with the window's start
      {0, 0, 1000, true},      // exactly the window
      {500, 0, 3000, true},    // longer than the window and covering all of it
      {5000, 0, 3000, false},  // long, but scrolled past
  };
  // A cell covers q to q + s and the window p to p + 1000. With p 500, q 0 and s 3000 neither edge
  // of the cell lies in 500 to 1500, yet it fills the window, so testing the two edges alone would
  // hide it. With p 100, q 0 and s 100 the cell ends exactly at the window's start and stays
  // hidden.
  for (const auto& c : cases) {
    rondix::test::SimulatedHost host;
    host::Node& node = host.scene->AddRoot("List").AddChild("Cell");
    node.Rect().SetSizeDelta({200, c.s});
    node.Rect().SetAnchoredPosition({0, -c.q});  // cells go downwards
    Cell cell;
    ScrollListVisibilityHandler::Items items{{&cell, &node.Rect()}};
    ScrollListVisibilityHandler handler(&items, 1000, ScrollDirection::Vertical);
    // Starts from the opposite of the expected value, so a handler that does nothing fails the
    // case.
    cell.visible = !c.visible;
    handler.ContainerPositionUpdate(c.p);
    EXPECT_EQ(cell.visible, c.visible) << "p " << c.p << " q " << c.q << " s " << c.s;
  }
}

TEST(ScrollListVisibilityHandlerTest, AHorizontalListMeasuresWidthsAndABadDirectionRaises) {
  rondix::test::SimulatedHost host;
  host::Node& node = host.scene->AddRoot("List").AddChild("Cell");
  // Width and height differ on purpose: measured by its height the cell would end at 910, before
  // the window's start at 1150, and stay hidden.
  node.Rect().SetSizeDelta({300, 10});
  node.Rect().SetAnchoredPosition({900, 0});
  Cell cell;
  ScrollListVisibilityHandler::Items items{{&cell, &node.Rect()}};
  ScrollListVisibilityHandler(&items, 1000, ScrollDirection::Horizontal).ContainerPositionUpdate(1150);
  EXPECT_TRUE(cell.visible) << "its far edge, at 1200, is inside [1150, 2150)";
  EXPECT_THROW(ScrollListVisibilityHandler(&items, 1000, static_cast<ScrollDirection>(7)).ContainerPositionUpdate(0),
               std::out_of_range);
  // The missing list is refused by the constructor, before any position update.
  EXPECT_ANY_THROW(ScrollListVisibilityHandler(nullptr, 1000, ScrollDirection::Vertical));
}

// Logs its activations and returns, and keeps the return action so that a test can give the item
// back the way an item would itself. The log is held by reference and must outlive the pool's
// items.
struct Pooled : PoolItem {
  explicit Pooled(std::vector<std::string>& log) : log(log) {}
  void SetPoolReturnAction(std::function<void(PoolItem*)> action) override { giveBack = std::move(action); }
  void BeforeReturningToPool() override { log.push_back("back"); }
  void Activate() override { log.push_back("on"); }
  std::vector<std::string>& log;
  std::function<void(PoolItem*)> giveBack;
};

TEST(PoolManagerTest, ItemsComeBackOnceAndAreHandedOutAgainInOrder) {
  std::vector<std::string> log;
  int made = 0;
  PoolManagerImpl pool([&] {
    ++made;
    return std::make_unique<Pooled>(log);
  });
  // The casts hold because the factory above makes nothing but Pooled items.
  auto* a = static_cast<Pooled*>(pool.GetItem(true));
  auto* b = static_cast<Pooled*>(pool.GetItem(false));
  a->giveBack(a);
  a->giveBack(a);  // a second return changes nothing
  pool.ReturnItem(b);
  EXPECT_EQ(pool.FreeCount(), 2u);
  // One "on" because b was requested without activation, and two "back" because a's second return
  // was ignored. Had it been queued again, a could be handed to two users at once.
  EXPECT_EQ(log, (std::vector<std::string>{"on", "back", "back"}));
  EXPECT_EQ(pool.GetItem(false), a) << "the first returned is the first reused";
  EXPECT_EQ(pool.GetItem(false), b);
  // Four requests were served by two items; the factory is called just when no free item is left.
  EXPECT_EQ(made, 2);
}

TEST(TextWithEventTest, BothEventsCarryTheOldAndNewTextAroundTheChange) {
  rondix::test::SimulatedHost host;
  host::Node& node = host.scene->AddRoot("Label");
  // The text is in place before the subscriptions, so the log holds the one change made through
  // the label.
  node.AddComponent<host::ui::Text>().SetText("old");
  auto& label = node.AddComponent<TextWithEvent>();
  std::vector<std::string> log;
  // Each entry ends with the label's text as read inside the callback, which shows on which side
  // of the change the event was raised.
  auto will = label.OnTextWillChangedEvent.Subscribe(
      [&](const std::string& o, const std::string& n) { log.push_back("will " + o + ">" + n + " " + label.text()); });
  auto has = label.OnTextHasChangedEvent.Subscribe(
      [&](const std::string& o, const std::string& n) { log.push_back("has " + o + ">" + n + " " + label.text()); });
  label.SetText("new");
  EXPECT_EQ(log, (std::vector<std::string>{"will old>new old", "has old>new new"}));
}

TEST(CrashTesterTest, FailsOnThe501stFrameAndEvery501FramesAfter) {
  rondix::test::SimulatedHost host;
  host.scene->AddRoot("Crash").AddComponent<CrashTester>();
  // The errors escape into the host's frame loop, which carries on, so the two that are due must
  // be announced or they would fail the test.
  rondix::test::ExpectEscapedErrors(2);
  // A baseline makes the later counts relative to this point.
  const long before = rondix::test::EscapedSinceStart();
  for (int i = 0; i < 500; ++i) host.Frame();
  EXPECT_EQ(rondix::test::EscapedSinceStart() - before, 0);
  host.Frame();
  EXPECT_EQ(rondix::test::EscapedSinceStart() - before, 1);
  // The count starts over after a failure: frame 501 raises the first error and frame 1002 the
  // second.
  for (int i = 0; i < 501; ++i) host.Frame();
  EXPECT_EQ(rondix::test::EscapedSinceStart() - before, 2);
}

TEST(MultipleLayersButtonTest, EveryActiveLayerFadesToTheStatesColourTogether) {
  rondix::test::SimulatedHost host;
  host::Node& node = host.scene->AddRoot("Button");
  // Assembled while inactive, so the layers are collected on activation, when the images and the
  // button's colours are all in place.
  node.SetActive(false);
  auto& fill = node.AddComponent<host::ui::Image>();
  auto& icon = node.AddChild("Icon").AddComponent<host::ui::Image>();
  host::Node& hidden = node.AddChild("Hidden");
  hidden.SetActive(false);
  auto& ignored = hidden.AddComponent<host::ui::Image>();
  auto& button = node.AddComponent<host::ui::Button>();
  host::ui::ColorBlock block;
  block.fadeDuration = 0.2f;
  button.SetColors(block);
  auto& layers = node.AddComponent<MultipleLayersButton>();
  node.SetActive(true);
  host.Frame();
  EXPECT_EQ(layers._sourceImages.size(), 2u) << "inactive layers are not collected";

  button.SetInteractable(false);
  // The frame lets the component notice the button's new state before the time of the fade is
  // measured.
  host.Frame();
  EXPECT_EQ(layers.CurrentState(), MultipleLayersButton::State::Disabled);
  // Halfway through the 0.2 second fade the tint must not have arrived; the further 0.2 seconds
  // below carry it past the end.
  host.RunFor(0.1);
  EXPECT_NE(fill.tint(), block.disabled) << "still fading";
  host.RunFor(0.2);
  EXPECT_EQ(fill.tint(), block.disabled);
  EXPECT_EQ(icon.tint(), block.disabled);
  // The layer that was inactive at collection keeps its normal tint, even though the button is
  // disabled.
  EXPECT_EQ(ignored.tint(), block.normal);
}

TEST(InteractableSliderTest, OnlyAMovableSliderStartsASlideButAStartedSlideAlwaysEnds) {
  rondix::test::SimulatedHost host;
  host::Node& node = host.scene->AddRoot("Seek");
  auto& slider = node.AddComponent<host::ui::Slider>();
  auto& seek = node.AddComponent<TreskScripts::Common::InteractableSlider>();
  host.Frame();
  std::vector<std::string> log;
  auto start = seek.SlideStart().Subscribe([&] { log.push_back("start"); });
  auto end = seek.SlideEnd().Subscribe([&] { log.push_back("end"); });
  host::ui::PointerEvent e;
  struct Case {
    bool interactableAtDown, interactableAtUp;
    // The last row is the important one: the slider is locked while the finger is down, and the
    // end event must still come, or a listener that reacted to the start would wait forever.
    std::vector<std::string> events;
  } cases[] = {{true, true, {"start", "end"}}, {false, false, {}}, {true, false, {"start", "end"}}};
  for (const auto& c : cases) {
    log.clear();
    slider.SetInteractable(c.interactableAtDown);
    seek.OnPointerDown(e);
    // Whether a slide starts is decided at the press alone, so the flag equals the slider's state
    // at that moment.
    EXPECT_EQ(seek.IsSliding(), c.interactableAtDown);
    slider.SetInteractable(c.interactableAtUp);
    seek.OnPointerUp(e);
    EXPECT_FALSE(seek.IsSliding());
    EXPECT_EQ(log, c.events) << c.interactableAtDown << c.interactableAtUp;
  }
}

}  // namespace
