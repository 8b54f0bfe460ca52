// The carousel on a simulated clock with a scripted finger: layout of sliding and fading slides, drags that
// complete or spring back, programmatic moves, vertical scrolling, and the show and hide callbacks.
#include "kits/dynamic-screens-kit/containers/ScrollView.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {
using host::Vec2;

// A slide as the carousel sees it, recording what it was told.
class FakePage final : public ScrollablePage {
 public:
  FakePage(host::Node& parent, std::string name, bool sliding, float maxY, std::vector<std::string>& log)
      : _node(parent.AddChild(name)),
        _group(_node.AddComponent<host::ui::CanvasGroup>()),
        _name(std::move(name)),
        _sliding(sliding),
        _maxY(maxY),
        _log(log) {}
  host::Node& Transform() override { return _node; }
  host::ui::CanvasGroup& CanvasGroup() override { return _group; }
  void SetActive(bool active) override { _node.SetActive(active); }
  bool Inflated() const override { return true; }
  float MaxYPos() const override { return _maxY; }
  bool IsSlidingAnimation() const override { return _sliding; }
  bool Swipeable() const override { return swipeable; }
  bool Scrollable() const override { return scrollable; }
  void OnSlideDidShow() override { _log.push_back("did-show " + _name); }
  void OnSlideWillShow() override { _log.push_back("will-show " + _name); }
  void OnSlideDidHide() override { _log.push_back("did-hide " + _name); }
  bool swipeable = true, scrollable = false;

  Vec2 Min() const { return _node.Rect().anchorMin(); }
  Vec2 Max() const { return _node.Rect().anchorMax(); }
  bool Active() const { return _node.ActiveSelf(); }

 private:
  host::Node& _node;
  host::ui::CanvasGroup& _group;
  std::string _name;
  bool _sliding;
  float _maxY;
  std::vector<std::string>& _log;
};

struct Carousel : ::testing::Test {
  rondix::test::SimulatedHost sim;
  std::vector<std::string> log;
  std::vector<std::pair<std::optional<int>, int>> changes;
  std::vector<std::unique_ptr<FakePage>> pages;
  std::optional<Vec2> finger;
  ScrollView* view = nullptr;
  host::Subscription sub;

  void Build(std::vector<std::pair<bool, float>> slides) {
    sim.host.SetScreen({1000, 2000, 160, 0, 0, 1000, 2000});
    host::Node& root = sim.anchor->GetNode().AddChild("Carousel");
    view = &root.AddComponent<ScrollView>();
    view->SetTouchReader([this] { return finger; });
    sub = view->OnSlideDidShow.Subscribe([this](std::optional<int> a, int b) { changes.emplace_back(a, b); });
    std::vector<ScrollablePage*> list;
    for (size_t i = 0; i < slides.size(); ++i) {
      pages.push_back(
          std::make_unique<FakePage>(root, "P" + std::to_string(i), slides[i].first, slides[i].second, log));
      pages.back()->SetActive(i == 0);
      list.push_back(pages.back().get());
    }
    view->Setup(list);
  }
  // A finger from one point to another over a few frames, then lifted.
  void Drag(Vec2 from, Vec2 to, int frames = 6) {
    finger = from;
    sim.Frame();
    for (int i = 1; i <= frames; ++i) {
      finger = from + (to - from) * (static_cast<float>(i) / frames);
      sim.Frame();
    }
    finger.reset();
    sim.Frame();
  }
};

TEST_F(Carousel, LaysSlidesOutInColumnsAndFadingOnesInPlace) {
  Build({{true, 1}, {false, 1.5f}, {true, 1}, {true, 1}});
  EXPECT_EQ(pages[0]->Min(), (Vec2{0, 0}));
  EXPECT_EQ(pages[0]->Max(), (Vec2{1, 1}));
  EXPECT_EQ(pages[1]->Min(), (Vec2{1, -0.5f}));
  EXPECT_EQ(pages[1]->Max(), (Vec2{2, 1}));
  // After the fading page the next slide lies on it, transparent.
  EXPECT_EQ(pages[2]->Min().x, 1);
  EXPECT_EQ(pages[2]->Max().x, 2);
  EXPECT_EQ(pages[2]->CanvasGroup().alpha(), 0);
  EXPECT_EQ(pages[3]->Min().x, 2);
  sim.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"will-show P0", "did-show P0"}));
  EXPECT_EQ(changes, (std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 0}}));
}

TEST_F(Carousel, ADragPastThreeTenthsCompletesAndAShorterOneSpringsBack) {
  Build({{true, 1}, {true, 1}, {true, 1}});
  sim.Frame();
  changes.clear();
  log.clear();
  Drag({500, 1000}, {300, 1000});  // a fifth of the width
  sim.RunFor(0.1);
  EXPECT_EQ(view->CurrentSlideIdx(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_NEAR(pages[0]->Min().x, 0, 1e-4);
  EXPECT_FALSE(pages[1]->Active());

  Drag({500, 1000}, {100, 1000});  // two fifths
  sim.RunFor(0.5);
  EXPECT_EQ(view->CurrentSlideIdx(), 1);
  EXPECT_EQ(changes, (std::vector<std::pair<std::optional<int>, int>>{{0, 1}}));
  EXPECT_NEAR(pages[1]->Min().x, 0, 1e-4);
  EXPECT_FALSE(pages[0]->Active());
  EXPECT_TRUE(pages[1]->Active());
  EXPECT_EQ(log, (std::vector<std::string>{"will-show P1", "will-show P1", "did-hide P0", "did-show P1"}));

  // Towards the right of the first slide, and a page that is not swipeable: nothing.
  changes.clear();
  pages[1]->swipeable = false;
  Drag({100, 1000}, {900, 1000});
  sim.RunFor(1);
  EXPECT_EQ(view->CurrentSlideIdx(), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(Carousel, ProgrammaticMovesDisableButtonsAndStopAtTheLastSlide) {
  Build({{true, 1}, {false, 1}, {true, 1}});
  sim.Frame();
  EXPECT_TRUE(view->ScrollToNextSlide());
  EXPECT_TRUE(view->ButtonsDisabled());
  sim.RunFor(0.6);
  EXPECT_FALSE(view->ButtonsDisabled());
  EXPECT_EQ(view->CurrentSlideIdx(), 1);
  // The slide after the fading page ends fully visible, and the faded one is hidden.
  EXPECT_TRUE(view->ScrollToNextSlide());
  sim.RunFor(0.6);
  EXPECT_EQ(view->CurrentSlideIdx(), 2);
  EXPECT_EQ(pages[2]->CanvasGroup().alpha(), 1);
  EXPECT_EQ(pages[1]->CanvasGroup().alpha(), 0);
  EXPECT_TRUE(pages[2]->Active());
  EXPECT_FALSE(view->ScrollToNextSlide());
  EXPECT_EQ(view->CurrentSlideIdx(), 2);
}

TEST_F(Carousel, ATallPageScrollsWithoutUncoveringEitherEnd) {
  Build({{true, 1.5f}});
  pages[0]->scrollable = true;
  sim.Frame();
  Drag({500, 1000}, {500, 2000});  // up by half the screen and more
  EXPECT_NEAR(pages[0]->Min().y, 0, 1e-4);
  EXPECT_NEAR(pages[0]->Max().y, 1.5f, 1e-4);
  Drag({500, 1800}, {500, 200});
  EXPECT_NEAR(pages[0]->Min().y, -0.5f, 1e-4);
  EXPECT_NEAR(pages[0]->Max().y, 1, 1e-4);
}

TEST_F(Carousel, ErrorsForAnIndexOutsideTheSlides) {
  Build({});
  EXPECT_THROW(view->OnViewDidAppear(), std::exception);
  EXPECT_THROW(view->OnViewDidHide(), std::exception);
  EXPECT_THROW(view->SetActiveSlides({true}), std::exception);
  sim.RunFor(0.2);  // no page: the first-slide callbacks never come
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
