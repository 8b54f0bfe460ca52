// The element base on a simulated host: set-up of colours, border and corners, display rules, animations
// that wait for the page to show, and remote backgrounds that may answer after the element is gone.
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include "host/render/Image.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {
using host::Vec2;

// Make points node and background at the newest element and leaves older ones in the tree, so
// references returned earlier can still be used while those fields have moved on.
struct Element : ::testing::Test {
  rondix::test::SimulatedHost sim;
  testing::FakeGraph graph{*sim.anchor};
  testing::FakeContainer container;
  host::ui::Image* background = nullptr;
  host::Node* node = nullptr;

  Element() { sim.host.SetScreen({1000, 2000, 160, 0, 0, 1000, 2000}); }

  template <class T = UiElement>
  T& Make(const UiElementDescription& description, Vec2 size = {200, 100}) {
    node = &sim.anchor->GetNode().AddChild("element");
    node->Rect().SetSizeDelta(size);
    background = &node->AddComponent<host::ui::Image>();
    auto& element = node->AddComponent<T>();
    // The background has to be attached before Setup, which colours it and rounds its corners.
    element.SetBackground(background);
    lastSetup = element.Setup(container, graph, description, nullptr);
    return element;
  }
  static UiElementDescription Described(std::vector<AnimationParameters> animations = {}) {
    UiElementDescription d;
    d.id = "v1";
    d.name = "Title";
    d.type = "view";
    d.viewParameters.alpha = 1;
    // The last pair is the alpha: 0x80 is 128 of 255, about 0.5.
    d.viewParameters.backgroundColor = "#FF000080";
    d.viewParameters.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{true, {}}};
    d.viewParameters.animations = std::move(animations);
    return d;
  }
  bool lastSetup = false;
};

TEST_F(Element, SetupAppliesAlphaBorderCornersAndRefusesHiddenViews) {
  auto d = Described();
  d.viewParameters.alpha = 0.5;
  // A fraction rather than a length. On the default 200 x 100 node the smaller side is 100, half
  // of it is 50, and 50 x 0.5 gives 25.
  d.viewParameters.cornerRadius = 0.5;
  d.viewParameters.borderWidth = 0.6;
  d.viewParameters.borderColor = "#00FF00";
  auto& element = Make(d);
  EXPECT_TRUE(lastSetup);
  EXPECT_EQ(node->Name(), "Title");
  // The view's alpha multiplies the colour's own: 0.5 x 128/255 is about 0.25.
  EXPECT_NEAR(element.BaseBackgroundAlpha(), 0.25, 0.01);
  EXPECT_NEAR(background->color().a, 0.25, 0.01);
  EXPECT_FLOAT_EQ(background->corners().topLeft, 25);  // portrait screen: half of the smaller side x 0.5

  // A transparent view with a border becomes a hollow frame in the border's colour.
  d.viewParameters.alpha = 1;
  d.viewParameters.backgroundColor = "#00000000";
  d.viewParameters.borderColor = "#0000FF";
  auto& framed = Make(d);
  // The base alpha is now that of the opaque border colour, not the zero of the background colour.
  EXPECT_FLOAT_EQ(framed.BaseBackgroundAlpha(), 1);
  EXPECT_FLOAT_EQ(background->color().b, 1);

  // Setup reports a hidden view by returning false; the node that Make added is still there.
  d.viewParameters.hidden = true;
  Make(d);
  EXPECT_FALSE(lastSetup);
}

TEST_F(Element, DisplayRulesPickTheFirstMatchAndOnlyTouchTheNodeOnChange) {
  auto d = Described();
  // The first rule needs a registered user; the second has no conditions and so matches everyone.
  // Before registration the second applies and hides the node, afterwards the first is reached
  // first and shows it. Swapping them would hide the node in both states.
  d.viewParameters.conditionalDisplayRules =
      std::vector<ConditionalDisplayRule>{{true, {{"registered", "true"}}}, {false, {}}};
  auto& element = Make(d);
  element.CheckIfConditionallyVisible();
  EXPECT_FALSE(node->ActiveSelf());
  graph.flags.Registered = true;
  element.CheckIfConditionallyVisible();
  EXPECT_TRUE(node->ActiveSelf());
  node->SetActive(false);  // same result again: the rules leave the node as it is
  element.CheckIfConditionallyVisible();
  EXPECT_FALSE(node->ActiveSelf());

  UiElementParameters p;
  // The condition is not met by the empty values passed below, yet the rule's "false" still
  // applies.
  p.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{false, {{"anything", "x"}}}};
  EXPECT_FALSE(element.ShouldDisplayView(p, {}));  // a single rule decides alone
  p.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{false, {{"step", "a"}}}, {false, {{"step", "b"}}}};
  // With several rules, matching matters: "c" meets neither, and the view is shown by default. "b"
  // meets the second rule, which hides it.
  EXPECT_TRUE(element.ShouldDisplayView(p, {{"step", "c"}}));
  EXPECT_FALSE(element.ShouldDisplayView(p, {{"step", "b"}}));
  p.conditionalDisplayRules.reset();
  // Having no rules at all also means shown.
  EXPECT_TRUE(element.ShouldDisplayView(p, {}));
}

TEST_F(Element, FadeInWaitsForTheShowThenItsDelayAndEndsFullyVisible) {
  // Half a second of fading after a delay of one second, both counted from the moment the page has
  // shown.
  auto& element = Make(Described({{"fadeIn", 0.5, 1, 0, 0}}));
  element.OnViewWillShow();
  EXPECT_FLOAT_EQ(background->color().a, 0);  // transparent from the first show
  sim.RunFor(2);
  EXPECT_FLOAT_EQ(background->color().a, 0);  // the page has not shown yet
  element.OnViewDidShow();
  // At 0.9 seconds the delay is still running. The next 0.8 bring the total to 1.7, past the end
  // at 1.5.
  sim.RunFor(0.9);
  EXPECT_FLOAT_EQ(background->color().a, 0);
  sim.RunFor(0.8);
  // The fade ends at 1, not at the half transparent alpha that the description's background colour
  // carries.
  EXPECT_FLOAT_EQ(background->color().a, 1);
  element.OnViewWillShow();  // built once: showing again does not restart it
  element.OnViewDidShow();
  sim.RunFor(0.1);
  EXPECT_FLOAT_EQ(background->color().a, 1);
}

TEST_F(Element, BounceStepsThroughTheSizesAndShakeComesBackStraight) {
  // The animation with an unknown name must be passed over without disturbing the bounce beside
  // it.
  auto& element = Make(Described({{"bounce", 0.4, 0, 0, 0}, {"unknown", 1, 0, 0, 0}}), {100, 50});
  element.OnViewDidShow();
  // Two swells to 110 x 55, each followed by a return to 100 x 50.
  int swells = 0;
  // Two thresholds keep one swell from being counted on several frames: it counts on passing 109,
  // and the next can count only after the width has fallen below 101.
  bool swollen = false;
  Vec2 largest{};
  // The frames must outlast the 0.4 second bounce, because the resting size is checked straight
  // after the loop.
  for (int frame = 0; frame < 40; ++frame) {
    sim.Frame();
    const Vec2 size = element.GetRectSize();
    largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    if (!swollen && size.x > 109) ++swells, swollen = true;
    if (size.x < 101) swollen = false;
  }
  EXPECT_EQ(swells, 2);
  EXPECT_NEAR(largest.x, 110, 0.5);
  EXPECT_NEAR(largest.y, 55, 0.5);
  EXPECT_FLOAT_EQ(element.GetRectSize().x, 100);
  EXPECT_FLOAT_EQ(element.GetRectSize().y, 50);

  auto& shaken = Make(Described({{"shake", 0.3, 0, 0, 0}}));
  shaken.OnViewDidShow();
  sim.RunFor(0.05);
  // The first swing goes to the negative side. Half a second later the 0.3 second shake is over,
  // and the rotation must be back at exactly zero, with no remaining tilt.
  EXPECT_LT(node->Rect().rotation(), 0);
  sim.RunFor(0.5);
  EXPECT_FLOAT_EQ(node->Rect().rotation(), 0);
}

TEST_F(Element, RemoteBackgroundIsReportedAndAppliedOnlyWhileTheElementLives) {
  auto d = Described();
  d.typeParameters.iPhoneURLs = {{"1", "http://x/low.png"}, {"3", "http://x/high.png"}};
  d.typeParameters.contentMode = "scaleAspectFit";
  graph.device.quality = BaseKit::Devices::ScreenQuality::Average;  // no "2": the best one present
  auto& element = Make(d);
  ASSERT_TRUE(element.ApplyBackgroundAsset(element.Description));
  ASSERT_EQ(graph.downloader.requests.size(), 1u);
  EXPECT_EQ(graph.downloader.requests[0].url, "http://x/high.png");
  // 400 x 100 pixels give the aspect ratio of 4 expected from the fitter below.
  const std::vector<uint32_t> pixels(400 * 100, 0xff000000);
  // The fake downloader only stores requests, so the test plays the network and decides when an
  // answer comes.
  graph.downloader.requests[0].onSuccess(host::render::Image::FromPixels(400, 100, pixels));
  EXPECT_TRUE(background->sprite());
  ASSERT_NE(element.AspectFitter, nullptr);
  EXPECT_FLOAT_EQ(element.AspectFitter->aspectRatio(), 4);

  auto& second = Make(d);
  ASSERT_TRUE(second.ApplyBackgroundAsset(second.Description));
  // Copied so that its callback can be called after the element it was made for has gone.
  auto late = graph.downloader.requests.back();
  node->Destroy();
  sim.Frame();
  // The answer comes after the element's destruction. The callback must not touch the element, but
  // must still report the failure to the tracker, which belongs to the graph and is alive.
  late.onFail(BaseKit::Network::RequestError(BaseKit::Network::RequestErrorStatus::TimeOut, 0, "slow", {}));
  EXPECT_EQ(graph.tracker.log.back(), "fail http://x/high.png 3 attempt3");
}

TEST_F(Element, ScaleFactorFollowsTheAndroidScreenFamily) {
  auto& element = Make(Described());
  // The "iphone_large" ratio times 3 over the family's own ratio.
  const std::pair<BaseKit::ScreenRatio, float> cases[] = {{BaseKit::ScreenRatio::ratio_18_9, 3.0f},
                                                          {BaseKit::ScreenRatio::ratio_16_9, 3.25f},
                                                          {BaseKit::ScreenRatio::ratio_4_3, 3.25f}};
  for (const auto& [ratio, factor] : cases) {
    // Changed after set-up, so the factor has to be worked out from the device at each call and
    // not remembered. The 16:9 and 4:3 families share 3.25.
    graph.device.ratio = ratio;
    EXPECT_FLOAT_EQ(element.GetScaleFactor(), factor);
  }
}

// Writes one line per notification, so a single comparison covers which calls came, in what order
// and with which id.
struct Observer final : EmbeddedUiObserver {
  std::vector<std::string> log;
  void OnCustomViewInstantiated(IEmbeddedUiElement& e) override { log.push_back("made " + e.GetId()); }
  void OnCustomViewWillBeDisplayed(IEmbeddedUiElement& e) override { log.push_back("will " + e.GetId()); }
  void OnCustomViewDisplayed(IEmbeddedUiElement& e) override { log.push_back("did " + e.GetId()); }
  void OnCustomViewHidden(IEmbeddedUiElement& e) override { log.push_back("hid " + e.GetId()); }
};

TEST_F(Element, EmbeddedSlotTellsItsObserverAndMovesTheContainerOn) {
  Observer observer;
  // Set before the slot is made, so that the "made" notification cannot be missed.
  graph.observer = &observer;
  auto& slot = Make<EmbeddedUiElement>(Described());
  slot.OnViewWillShow();
  slot.OnViewDidShow();
  slot.OnViewDidHide();
  // Moves the container on by one forced slide and tells the observer nothing, which is why the
  // log ends with "hid".
  slot.GoToNextView();
  // The description's id "v1" is not what observers receive: with no embedded id given, GetId
  // answers with the text "no id found".
  EXPECT_EQ(observer.log,
            (std::vector<std::string>{"made no id found", "will no id found", "did no id found", "hid no id found"}));
  EXPECT_EQ(container.forcedSlides, 1);
  EXPECT_EQ(slot.GetRoot(), node);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
