// A page built from its description: which views it keeps, where it places them, its background, and the
// order of its slide reports and element callbacks.
#include "kits/dynamic-screens-kit/pages/Page.h"

#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "kits/dynamic-screens-kit/views/ButtonView.h"
#include "kits/dynamic-screens-kit/views/TextView.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

// Position and size are fractions of the screen, with y counted downwards from the top, so a y
// above 1 lies below the first screenful. The id doubles as the name.
UiElementDescription View(std::string type, std::string id, std::array<double, 2> position,
                          std::array<double, 2> size) {
  UiElementDescription d;
  d.id = std::move(id);
  d.name = d.id;
  d.type = std::move(type);
  d.viewParameters.alpha = 1;
  d.viewParameters.position = position;
  d.viewParameters.size = size;
  d.viewParameters.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{true, {}}};
  return d;
}

// Analytics and observer write into one log, which is what lets a test compare the order of slide
// reports with that of element callbacks. The log is declared first because both keep a reference
// to it.
struct PageFixture : ::testing::Test {
  rondix::test::SimulatedHost sim;
  testing::FakeGraph graph{*sim.anchor};
  testing::FakeContainer container;
  testing::RecordingActions actions;
  std::vector<std::string> log;
  testing::RecordingAnalytics analytics{log};
  testing::RecordingObserver observer{log};
  PlacementData placement{"onboarding", {}, "attempt"};
  NavigationFlow flow{"pack", "graph"};

  PageFixture() {
    sim.host.SetScreen({1000, 2000, 160, 0, 0, 1000, 2000});
    graph.observer = &observer;
  }
  // The new node is active, so the views are built before this returns. A test that needs an
  // inactive page has to set up its own node.
  Pages::Page& Inflate(DynamicScreens::Page description, PageKind kind = PageKind::Moving) {
    auto& node = sim.anchor->GetNode().AddChild("Page");
    auto& page = node.AddComponent<Pages::Page>();
    page.Inflate(std::make_shared<const DynamicScreens::Page>(std::move(description)), kind, container, graph, actions,
                 analytics, placement, flow, {"container-1"}, true, true);
    return page;
  }
};

TEST_F(PageFixture, KeepsTheViewsItCanBuildAndPlacesThemFromTheTop) {
  DynamicScreens::Page description;
  description.viewID = "welcome";
  auto label = View("label", "title", {0.1, 1.2}, {0.8, 0.3});
  label.typeParameters.text = "Welcome";
  label.typeParameters.capitalization = "none";
  label.typeParameters.fontSize = 20;
  label.typeParameters.fontType = "system";
  description.views.push_back(label);
  auto fontless = label;  // a label must say which font it is drawn in
  fontless.typeParameters.fontType.reset();
  description.views.push_back(fontless);
  description.views.push_back(View("sparkles", "unknown", {0, 0}, {1, 1}));
  auto hidden = View("image", "hidden", {0, 0}, {1, 1});
  // A hidden view is not built and then made invisible; it is left out, like the ones that cannot
  // be built.
  hidden.viewParameters.hidden = true;
  description.views.push_back(hidden);
  description.views.push_back(View("video", "no-address", {0, 0}, {1, 0.5}));
  auto button = View("button", "next", {0, 0}, {0.5, 0.1});
  button.typeParameters.action = "continue";
  description.views.push_back(button);
  description.transition = "fade";

  auto& page = Inflate(description);
  ASSERT_TRUE(page.Inflated());
  // The lowest edge among the views: the label starts at 1.2 and is 0.3 high, so the page is one
  // and a half screens tall.
  EXPECT_FLOAT_EQ(page.MaxYPos(), 1.5f);
  EXPECT_FALSE(page.IsSlidingAnimation());
  // Six views were described. The label without a font, the unknown type, the hidden image and the
  // video without an address are dropped, and the other two keep their order.
  ASSERT_EQ(page.UiElements().size(), 2u);
  auto* title = dynamic_cast<TextView*>(page.UiElements()[0]);
  ASSERT_NE(title, nullptr);
  // Anchors are fractions of the page, counted from its bottom. Across, the label runs from 0.1 to
  // 0.1 + 0.8 = 0.9. Its lower edge at 1.5 is the page's end, giving 0, and its upper edge gives 1
  // - 1.2 / 1.5 = 0.2.
  EXPECT_NEAR(title->GetNode().Rect().anchorMin().x, 0.1, 1e-6);
  EXPECT_NEAR(title->GetNode().Rect().anchorMin().y, 0, 1e-6);
  EXPECT_NEAR(title->GetNode().Rect().anchorMax().x, 0.9, 1e-6);
  EXPECT_NEAR(title->GetNode().Rect().anchorMax().y, 0.2, 1e-6);
  // The children are counted after a frame because nodes of dropped views may stay until the frame
  // is over.
  sim.Frame();
  EXPECT_EQ(page.GetNode().ChildCount(), 2u);  // the dropped ones are gone

  auto* next = dynamic_cast<ButtonView*>(page.UiElements()[1]);
  ASSERT_NE(next, nullptr);
  next->OnButtonClick();  // the button got its actions manager before its set-up
  EXPECT_EQ(actions.log, std::vector<std::string>{"next"});
}

TEST_F(PageFixture, APageOffScreenBuildsItsViewsWhenItIsFirstShown) {
  DynamicScreens::Page description;
  description.viewID = "later";
  auto button = View("button", "next", {0, 1.1}, {0.5, 0.1});
  button.typeParameters.action = "continue";
  description.views.push_back(button);
  auto& node = sim.anchor->GetNode().AddChild("Page");
  // This has to come before Inflate: the page puts off building its views because its node is
  // inactive at that moment. The fixture's own Inflate adds an active node and so cannot be used
  // here.
  node.SetActive(false);  // a slide the carousel has not reached
  auto& page = node.AddComponent<Pages::Page>();
  page.Inflate(std::make_shared<const DynamicScreens::Page>(description), PageKind::Moving, container, graph, actions,
               analytics, placement, flow, {"container-1"}, true, true);
  // The page counts as inflated although no view exists yet. Its height, 1.1 + 0.1, is worked out
  // from the description alone.
  EXPECT_TRUE(page.Inflated());
  EXPECT_FLOAT_EQ(page.MaxYPos(), 1.2f);  // the carousel lays the slide out before it shows
  EXPECT_TRUE(page.UiElements().empty());
  EXPECT_EQ(node.ChildCount(), 0u);

  // The views are built inside the call, so the button can be clicked without waiting for a frame.
  page.SetActive(true);
  ASSERT_EQ(page.UiElements().size(), 1u);
  dynamic_cast<ButtonView*>(page.UiElements()[0])->OnButtonClick();
  EXPECT_EQ(actions.log, std::vector<std::string>{"next"});
  // Hiding and showing again must not add a second set of views.
  page.SetActive(false);
  page.SetActive(true);
  EXPECT_EQ(page.UiElements().size(), 1u) << "built once";
}

TEST_F(PageFixture, BackgroundColourReadsOnlyFullHtmlNotation) {
  // Six digits give an opaque colour; in eight digits the last pair is the alpha, so #FF000000 is
  // a fully transparent red. The short form, an empty string and digits that are not hexadecimal
  // fall back to black.
  const std::pair<const char*, host::render::Color> cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#FF000000", {1, 0, 0, 0}},
      {"#F00", host::render::colors::Black},
      {"", host::render::colors::Black},
      {"#GG0000", host::render::colors::Black},
  };
  for (const auto& [color, expected] : cases) {
    DynamicScreens::Page description;
    description.backgroundColor = color;
    EXPECT_EQ(Inflate(description).BackgroundImage().color(), expected) << color;
  }
}

TEST_F(PageFixture, SlidesReportBeforeTheirElementsHearAndOuterLayersStaySilent) {
  DynamicScreens::Page description;
  auto slot = View("customView", "slot", {0, 0}, {1, 1});
  slot.typeParameters.id = "host-content";
  description.views.push_back(slot);
  auto& moving = Inflate(description);
  // The element is made during Inflate, so "made" precedes the slide calls. On showing and on
  // hiding, the page's own report goes out before the element is told.
  moving.OnSlideWillShow();
  moving.OnSlideDidShow();
  moving.OnSlideDidHide();
  EXPECT_EQ(log, (std::vector<std::string>{"made host-content", "will host-content", "page displayed",
                                           "did host-content", "page dismissed", "hid host-content"}));

  log.clear();
  // Only the page reports are counted, not the whole log compared, because the elements of these
  // layers may still write their own lines.
  for (auto kind : {PageKind::Background, PageKind::Foreground}) {
    auto& outer = Inflate(description, kind);
    outer.OnSlideDidShow();
    outer.OnSlideDidHide();
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "page displayed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "page dismissed"), 0);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
