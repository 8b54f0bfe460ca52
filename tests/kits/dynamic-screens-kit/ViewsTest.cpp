// The button, checkbox, image and slide-indicator views on a simulated host with recorded kit services.
#include "host/render/Image.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Toggle.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"
#include "kits/dynamic-screens-kit/views/ButtonView.h"
#include "kits/dynamic-screens-kit/views/CheckboxView.h"
#include "kits/dynamic-screens-kit/views/ImageView.h"
#include "kits/dynamic-screens-kit/views/SlideIndicatorView.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QUV::Kit::DynamicScreens {
namespace {

// Shared ground for the view tests. sim is declared first because the initialiser of graph
// dereferences sim.anchor. The fields background, node and setUp describe the view built by the
// latest Make; an earlier view stays in the tree, but its values here are overwritten.
struct Views : ::testing::Test {
  rondix::test::SimulatedHost sim;
  testing::FakeGraph graph{*sim.anchor};
  testing::FakeContainer container;
  testing::RecordingActions actions;
  host::ui::Image* background = nullptr;
  host::Node* node = nullptr;
  bool setUp = false;

  // The expected numbers below rest on this size: a tenth of the width is 100 pixels, and an
  // anchor of 0.05 of the height is 100 pixels too.
  Views() { sim.host.SetScreen({1000, 2000, 160, 0, 0, 1000, 2000}); }

  // Builds a view the way a page would need it: node, size, background image, view component, and
  // then Setup. The callback before runs just ahead of Setup, so whatever Setup reads, such as
  // references or anchors, has to be given there and not on the returned view.
  template <class T>
  T& Make(const UiElementDescription& description, const std::function<void(T&)>& before = {},
          const AssetsGraph* assets = nullptr) {
    node = &sim.anchor->GetNode().AddChild(description.type);
    node->Rect().SetSizeDelta({200, 100});
    background = &node->AddComponent<host::ui::Image>();
    auto& view = node->AddComponent<T>();
    view.SetBackground(background);
    if (before) before(view);
    // Kept and not asserted, because several tests expect Setup to refuse a description.
    setUp = view.Setup(container, graph, description, assets);
    return view;
  }
  static UiElementDescription Described(std::string type) {
    UiElementDescription d;
    d.id = type + "-1";
    d.name = type;
    // The move comes after id and name have copied the string; earlier, they would read a
    // moved-from value.
    d.type = std::move(type);
    d.viewParameters.alpha = 1;
    d.viewParameters.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{true, {}}};
    return d;
  }
};

// Clicks a new button for each action and compares what reached the link opener, the container or
// the action recorder.
TEST_F(Views, ButtonRunsItsActionAndOpensOnlyWebLinksWithTheTrackingQuery) {
  std::vector<std::string> opened;
  auto makeButton = [&](std::string action, ActionParameters parameters) -> ButtonView& {
    auto d = Described("button");
    d.typeParameters.action = std::move(action);
    d.typeParameters.actionParameters = std::move(parameters);
    return Make<ButtonView>(d, [&](ButtonView& b) {
      b.SetReferences(actions, nullptr);
      // Stands in for opening a browser. It stores a copy of the address, since a string_view may
      // not outlive the call, and the comma expression then reports success.
      b.OpenLink = [&](std::string_view url) { return opened.emplace_back(url), true; };
    });
  };
  // The space makes the escaping visible: the id has to appear in the query as "c%201".
  container.uuid = "c 1";
  ActionParameters link;
  // The address already has a query, so the tracking part has to be joined with "&" and not with a
  // second "?".
  link.url = "https://example.org/offer?x=1";
  link.insert_tracking = true;
  makeButton("open_url", link).OnButtonClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].starts_with("https://example.org/offer?x=1&pid=cross_promo")) << opened[0];
  EXPECT_NE(opened[0].find("af_ad=c%201"), std::string::npos) << opened[0];

  link.url = "file:///etc/passwd";
  link.insert_tracking = false;
  makeButton("open_url", link).OnButtonClick();
  // The count is still 1, so the file address never reached OpenLink.
  EXPECT_EQ(opened.size(), 1u);

  ActionParameters states;
  states.contextualStateActions = {{"step", "two"}, {"seen", "yes"}};
  makeButton("setContextualStates", states).OnButtonClick();
  EXPECT_EQ(container.stateChanges,
            (std::vector<std::pair<std::string, std::string>>{{"step", "two"}, {"seen", "yes"}}));
  // With empty parameters, "leave" closes the container, "continue" shows the next page and
  // "app_action" asks for the video with the manual flag set.
  for (const char* action : {"leave", "continue", "login", "app_action"}) makeButton(action, {}).OnButtonClick();
  EXPECT_EQ(actions.log, (std::vector<std::string>{"close", "next", "login", "video manual"}));

  // A press through the interface reaches the action once the button has started.
  auto& pressed = makeButton("return_app", {});
  // The host's button is added after Setup but before the frame that starts the view. Raising its
  // click event then tests the connection, where the cases above called OnButtonClick directly.
  node->AddComponent<host::ui::Button>();
  sim.Frame();
  node->GetComponent<host::ui::Button>()->OnClick().Raise();
  EXPECT_EQ(actions.log.back(), "return");
  (void)pressed;

  auto d = Described("button");
  d.typeParameters.action = "open_view";
  Make<ButtonView>(d, [&](ButtonView& b) { b.SetReferences(actions, nullptr); });
  EXPECT_FALSE(setUp);  // "open_view" needs its target rules
  // "continue" works without parameters in the carousel test, so the refusal here comes from the
  // malformed mark alone.
  d.typeParameters.action = "continue";
  d.typeParameters.actionParametersMalformed = true;
  Make<ButtonView>(d, [&](ButtonView& b) { b.SetReferences(actions, nullptr); });
  EXPECT_FALSE(setUp);
}

// A slide of the carousel that only needs to exist.
struct PlainSlide final : ScrollablePage {
  // The node belongs to the carousel's tree and the slide only refers to it. node is declared
  // before group, and members are initialised in that order, so the group is added to a node that
  // is already bound.
  explicit PlainSlide(host::Node& parent, const std::string& name)
      : node(parent.AddChild(name)), group(node.AddComponent<host::ui::CanvasGroup>()) {}
  host::Node& Transform() override { return node; }
  host::ui::CanvasGroup& CanvasGroup() override { return group; }
  void SetActive(bool active) override { node.SetActive(active); }
  bool Inflated() const override { return true; }
  float MaxYPos() const override { return 1; }
  bool IsSlidingAnimation() const override { return true; }
  bool Swipeable() const override { return true; }
  bool Scrollable() const override { return false; }
  void OnSlideDidShow() override {}
  void OnSlideWillShow() override {}
  void OnSlideDidHide() override {}
  host::Node& node;
  host::ui::CanvasGroup& group;
};

TEST_F(Views, AnAppleButtonTakesTheLookOfItsStyleUnlessItKeepsItsOwn) {
  AssetsGraph assets;
  // Eight pixels for an image of 4 by 2.
  const std::vector<uint32_t> pixels(8, 0xff000000u);
  assets.appleSignInTexture = host::render::Image::FromPixels(4, 2, pixels);
  struct Case {
    const char* style;
    const char* parameter;
    host::render::Color color;
    float outline;
  };
  // The first three rows take colour and outline from the style. The last keeps the description's
  // own look: its background colour, and its border of width 2, which arrives as an outline of 6.
  const Case cases[] = {
      {"black", "", host::render::colors::Black, 0},
      {"white", "", host::render::colors::White, 0},
      {"white_outline", "", host::render::colors::White, 3},
      {"black", "custom", *host::render::Color::ParseHex("#336699"), 6},
  };
  for (const auto& c : cases) {
    auto d = Described("button");
    d.typeParameters.action = "apple_sign_in";
    // Given in each case, so a style that failed to replace the description's colour or border
    // would show up in the checks.
    d.viewParameters.backgroundColor = "#336699";
    d.viewParameters.borderWidth = 2;
    d.viewParameters.borderColor = "#FF0000";
    ActionParameters parameters;
    parameters.buttonStyle = c.style;
    parameters.actionParameter = c.parameter;
    d.typeParameters.actionParameters = parameters;
    Make<ButtonView>(d, {}, &assets);
    ASSERT_TRUE(setUp) << c.style;
    EXPECT_EQ(background->color(), c.color) << c.style << c.parameter;
    EXPECT_FLOAT_EQ(background->outlineWidth(), c.outline) << c.style << c.parameter;
    // Compares two booleans: the Apple picture has to be there when the parameter is empty and
    // absent when it is "custom".
    EXPECT_EQ(background->sprite() == assets.appleSignInTexture, std::string_view(c.parameter).empty());
  }
}

TEST_F(Views, PressesWhileTheCarouselSlidesAreIgnoredAndTheIndicatorFollowsIt) {
  auto& carouselNode = sim.anchor->GetNode().AddChild("Carousel");
  auto& scroll = carouselNode.AddComponent<ScrollView>();
  // Reports no touch, so the carousel moves only when the test calls ScrollToNextSlide.
  scroll.SetTouchReader([] { return std::nullopt; });
  PlainSlide a(carouselNode, "A"), b(carouselNode, "B"), c(carouselNode, "C");
  scroll.Setup({&a, &b, &c});
  container.scroll = &scroll;
  container.pageCount = 3;

  auto d = Described("slideIndicator");
  d.typeParameters.style = "dark";
  auto& indicator = Make<SlideIndicatorView>(d, [](SlideIndicatorView& v) {
    // A tenth of the screen width wide in pixels for each pixel of height: 1000 x 100 on a 1000 x 2000 screen.
    v.GetNode().Rect().SetAnchors({0, 0.45f}, {1, 0.5f});
  });
  ASSERT_TRUE(setUp);
  ASSERT_EQ(indicator.Dots().size(), 3u);
  // A dot is as wide as the strip is high, 100 of 1000 pixels or 0.1, with gaps of the same width.
  // Three dots and two gaps take 0.5, which leaves 0.25 on either side, and the next dots start
  // 0.2 further on each time.
  const float expectedLeft[] = {0.25f, 0.45f, 0.65f};
  for (int i = 0; i < 3; ++i) {
    const auto& rect = indicator.Dots()[i]->GetNode().Rect();
    EXPECT_NEAR(rect.anchorMin().x, expectedLeft[i], 1e-5) << i;
    EXPECT_NEAR(rect.anchorMax().x - rect.anchorMin().x, 0.1, 1e-5) << i;
    EXPECT_FLOAT_EQ(indicator.Dots()[i]->color().r, 0);
    // The current page's dot is opaque and the others are at half strength.
    EXPECT_FLOAT_EQ(indicator.Dots()[i]->color().a, i == 0 ? 1 : 0.5f);
  }

  auto button = Described("button");
  button.typeParameters.action = "continue";
  auto& next = Make<ButtonView>(button, [&](ButtonView& v) { v.SetReferences(actions, nullptr); });
  // From here the carousel is moving, and the press that follows has to be dropped.
  ASSERT_TRUE(scroll.ScrollToNextSlide());
  next.OnButtonClick();
  EXPECT_TRUE(actions.log.empty());
  // Half-way the light is shared between the two dots, not left on the first until the move ends.
  sim.RunUntil([&] { return a.node.Rect().anchorMin().x <= -0.5f; }, 1);
  // The light moves in proportion to the slide: half-way the first dot has gone from 1 down to
  // 0.75 and the second from 0.5 up to 0.75. The sum stays at 1.5 through the move, while the
  // looser limits of 0.9 and 0.6 allow for the frame landing a little past the middle.
  const float leaving = indicator.Dots()[0]->color().a, coming = indicator.Dots()[1]->color().a;
  EXPECT_LT(leaving, 0.9f);
  EXPECT_GT(coming, 0.6f);
  EXPECT_NEAR(leaving + coming, 1.5f, 0.05f);
  // Where the slides meet lies on a whole pixel of the 1000-pixel screen.
  const float edge = b.node.Rect().anchorMin().x * 1000;
  EXPECT_NEAR(edge, std::round(edge), 1e-3f);
  sim.RunFor(1);
  next.OnButtonClick();
  // A single entry shows that the press made during the move was discarded and not kept for later.
  EXPECT_EQ(actions.log, std::vector<std::string>{"next"});
  EXPECT_FLOAT_EQ(indicator.Dots()[1]->color().a, 1);
  EXPECT_FLOAT_EQ(indicator.Dots()[0]->color().a, 0.5f);
}

// The box and its tick are two pictures on two nodes: the background takes the sprite, and the
// "Check mark" child is switched on and off with the value.
TEST_F(Views, CheckboxShowsPlainlyWhetherItIsTickedAndNeedsItsPicture) {
  auto d = Described("checkbox");
  d.typeParameters.action = "gdpr";
  d.typeParameters.iPhoneURLs = {{"3", "https://x/box.png"}};
  auto& box = Make<CheckboxView>(d);
  ASSERT_TRUE(setUp);
  ASSERT_EQ(graph.downloader.requests.size(), 2u);  // off and on pictures, from the one asset
  const std::vector<uint32_t> pixels(4, 0xff00ff00);
  auto picture = host::render::Image::FromPixels(2, 2, pixels);
  graph.downloader.requests[0].onSuccess(picture);
  graph.downloader.requests[1].onSuccess(picture);
  auto* mark = node->FindDeep("Check mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(box.GetValue());
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_EQ(background->sprite(), picture);
  // Changed through the host's toggle and not through the view, so this also checks that the view
  // follows it.
  node->GetComponent<host::ui::Toggle>()->SetIsOn(true);
  EXPECT_TRUE(box.GetValue());
  EXPECT_TRUE(mark->ActiveSelf());

  // With no picture listed, Setup has to return false, since the box would have nothing to show.
  d.typeParameters.iPhoneURLs.clear();
  Make<CheckboxView>(d);
  EXPECT_FALSE(setUp);
}

TEST_F(Views, ImageIsTransparentUntilItsPictureArrivesThenTinted) {
  auto d = Described("image");
  d.viewParameters.alpha = 0.5;
  d.typeParameters.iPhoneURLs = {{"3", "https://x/pic.png"}};
  d.typeParameters.tintColor = "#FF0000";
  Make<ImageView>(d);
  // Setup has already asked for the picture, but an image without its sprite would show as a plain
  // rectangle, so it stays invisible until the answer.
  EXPECT_FLOAT_EQ(background->color().a, 0);
  const std::vector<uint32_t> pixels(4, 0xffffffff);
  graph.downloader.requests.back().onSuccess(host::render::Image::FromPixels(2, 2, pixels));
  // The tint's red arrives together with the description's alpha of 0.5; the tint itself carries
  // none.
  EXPECT_FLOAT_EQ(background->color().r, 1);
  EXPECT_FLOAT_EQ(background->color().g, 0);
  EXPECT_FLOAT_EQ(background->color().a, 0.5f);

  // A second view with its own request, so back() now answers this one. A failed download leaves
  // it invisible.
  Make<ImageView>(d);
  graph.downloader.requests.back().onFail({});
  EXPECT_FLOAT_EQ(background->color().a, 0);

  // With no picture to wait for, the image shows at once, and a tint that can't be parsed falls
  // back to white at the description's alpha.
  d.typeParameters.iPhoneURLs.clear();
  d.typeParameters.tintColor = "not a colour";
  Make<ImageView>(d);
  EXPECT_EQ(background->color(), host::render::colors::White.WithAlpha(0.5f));
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
