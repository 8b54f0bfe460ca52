// The pad scene's overlays as their templates build them: the countdown, coach marks and the click marker.
#include "app/root/graph/OverlayTemplates.h"
#include "app/shell/clickscreen/ClickScreen.h"
#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/countdown/CountdownBehaviour.h"
#include "app/theme/Builders.h"
#include "host/core/Input.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace TreskScripts;

// The presenter needs the executor and the view, and the view needs a pointer back to the
// presenter, so the two objects are made first and the link is closed last.
struct CountdownTest : ::testing::Test {
  CountdownTest() {
    executor = &host.scene->AddRoot("Executor").AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    view = &PadScene::CountdownTemplate(*host.scene);
    presenter.emplace(executor, view);
    view->presenter = &*presenter;
    host.Frame();
  }
  bool Shown() const { return view->_countdownScreen->ActiveSelf(); }
  std::string Number() const { return view->_text->text(); }

  rondix::test::SimulatedHost host;
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;
  Common::CountdownBehaviour* view = nullptr;
  // Optional because it can only be built in the constructor body, once the executor and the view
  // exist. Being declared after host, it is destroyed before the host that carries both of them.
  std::optional<Common::CountdownPresenter> presenter;
  std::vector<bool> results;
};

TEST_F(CountdownTest, CountsThreeTwoOneASecondApartThenHidesAndReportsSuccess) {
  presenter->StartCountdown(3, [&](bool ok) { results.push_back(ok); });
  // Each number with the frame it first showed on.
  std::vector<std::pair<std::string, int>> seen{{Number(), 0}};
  EXPECT_TRUE(Shown());
  EXPECT_NE(view->_countdownCloneListenIconBehaviour->ButtonCopy(), nullptr) << "the listen button is copied";
  int frame = 0, hiddenAt = -1;
  // Steps frame by frame to note when the text changes. At 60 frames a second the changes fall
  // near frames 60 and 120 and the hiding near 180; the cap of 240 ends the loop if the countdown
  // never hides. Frame numbers are stored as frame + 1 because the check follows the frame just
  // run.
  for (; frame < 240 && hiddenAt < 0; ++frame) {
    host.Frame();
    if (!Shown())
      hiddenAt = frame + 1;
    else if (Number() != seen.back().first)
      seen.emplace_back(Number(), frame + 1);
  }
  ASSERT_EQ(seen.size(), 3u);
  // A second of frames, give or take the one on which the wait's sum of frame times crosses it.
  EXPECT_EQ(seen[1].first, "2");
  EXPECT_NEAR(seen[1].second, 60, 1);
  EXPECT_EQ(seen[2].first, "1");
  EXPECT_NEAR(seen[2].second - seen[1].second, 60, 1);
  EXPECT_NEAR(hiddenAt - seen[2].second, 60, 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(view->_countdownCloneListenIconBehaviour->GaugeRunning());
}

TEST_F(CountdownTest, ANewCountdownCancelsTheRunningOneAndZeroHidesAtOnce) {
  presenter->StartCountdown(3, [&](bool ok) { results.push_back(ok); });
  host.RunFor(1.2);
  // At 1.2 s the first countdown is still running. Starting another answers the first callback
  // with false, and the zero-length one then answers true without showing a number.
  presenter->StartCountdown(0, [&](bool ok) { results.push_back(ok); });
  host.Frame();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(CountdownTest, TappingTheListenCopyClosesTheCountdown) {
  presenter->StartCountdown(3, [&](bool ok) { results.push_back(ok); });
  host.RunFor(0.5);
  ASSERT_TRUE(view->_countdownCloneListenIconBehaviour->GaugeRunning());
  ASSERT_NE(view->_countdownCloneListenIconBehaviour->ButtonCopy(), nullptr);
  // Pressing the copy ends the countdown early, which reaches the callback as false, just as a
  // replaced countdown does.
  view->_countdownCloneListenIconBehaviour->ButtonCopy()->GetComponent<host::ui::Button>()->Press();
  host.Frame();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(view->_countdownCloneListenIconBehaviour->ButtonCopy(), nullptr) << "the copies are gone";
}

// Answers with the key inside a fixed phrase, so a test can tell a text that went through the
// lookup from a bare key.
struct Texts : QUV::Kit::LocalizationKit::ILocalizationManager {
  void LoadLanguageFile(QUV::Kit::LocalizationKit::SystemLanguage, bool) override {}
  std::string GetLocalizedValue(std::string_view key) const override { return "text of " + std::string(key); }
  void AddElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void RemoveElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void ChangeLanguage(QUV::Kit::LocalizationKit::SystemLanguage, bool) override {}
};

// Places one real button on a screen and runs the tutorial displayer over it, with discovery
// states stored in a temporary folder. Button clicks and tutorial answers go into the same log, so
// a test can compare their order as well as their number.
struct CoachMarkTest : ::testing::Test {
  using Feature = FeatureDiscovery::Feature;
  CoachMarkTest() {
    host::Node& screen = host.scene->AddRoot(theme::ScreenRoot("Pads", theme::Layer::Screen));
    host::Node& node = screen.AddChild("LessonsButton");
    node.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    node.Rect().SetSizeDelta({200, 120});
    node.Rect().SetAnchoredPosition({0, 200});
    lessons = &node.AddComponent<host::ui::Button>();
    pressed = lessons->OnClick().Subscribe([this] { log.push_back("button"); });
    screen.SetActive(true);
    displayer = &PadScene::TutorialTemplate(*host.scene);
    displayer->_localizationManager = &texts;
    displayer->_featureDiscoveryManager = &discovery;
    host.Frame();
  }
  // Logs the answer as the feature's number and the result: OpenLessons accepted becomes "1 yes",
  // OpenCatalogue dismissed becomes "0 no".
  void Show(Feature feature, bool useButton, bool forced) {
    displayer->DisplayTutorial(
        *lessons, Tutorial::TutorialTipAlignment::TopMiddle, "tip_key", feature, useButton, forced,
        [this, feature](bool ok) { log.push_back(std::to_string(static_cast<int>(feature)) + (ok ? " yes" : " no")); });
  }
  // The copy carries the original's node name, so it is looked up by that name under the
  // displayer's container only. A node already marked destroyed counts as no copy, which lets
  // tests expect null after a dismissal.
  host::ui::Button* Copy() const {
    host::Node* copy = displayer->container->Find("LessonsButton");
    return copy && !copy->Destroyed() ? copy->GetComponent<host::ui::Button>() : nullptr;
  }
  bool Discovered(Feature f) { return discovery.GetDiscoveryState(f) == FeatureDiscovery::DiscoveryState::Discovered; }

  rondix::test::SimulatedHost host;
  rondix::test::TempDir dir;
  // Must stay below dir, because its initializer builds the storage path from that folder.
  FeatureDiscovery::FeatureDiscoveryManagerPersistent discovery{
      std::make_shared<FeatureDiscovery::FeatureDiscoveryStorageFile>(dir.Path() / "features")};
  Texts texts;
  host::ui::Button* lessons = nullptr;
  Tutorial::TutorialDisplayerBehaviour* displayer = nullptr;
  host::Subscription pressed;
  std::vector<std::string> log;
};

TEST_F(CoachMarkTest, TheCopySitsOnTheButtonWithATranslatedBubbleAndShowsOncePerFeature) {
  Show(Feature::OpenLessons, false, false);
  // The mark for this feature is still on display, so the second request adds nothing and the
  // count stays at 1.
  Show(Feature::OpenLessons, false, false);
  EXPECT_EQ(displayer->DisplayedCount(), 1u);
  host.Frame();
  ASSERT_NE(Copy(), nullptr);
  // World rectangles are compared because the copy hangs under a different parent, where local
  // positions would not be comparable.
  host::Rect original = lessons->GetNode().Rect().WorldRect(), copy = Copy()->GetNode().Rect().WorldRect();
  EXPECT_NEAR(copy.x, original.x, 0.5f);
  EXPECT_NEAR(copy.y, original.y, 0.5f);
  EXPECT_NEAR(copy.width, original.width, 0.5f);
  auto* bubble = Copy()->GetNode().GetComponentInChildren<Tutorial::ToolTipBehaviour>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->_text->text(), "text of tip_key");
  EXPECT_GT(bubble->GetNode().Rect().WorldRect().y, original.yMax()) << "TopMiddle puts the bubble above";
  // The value 9 names no alignment, so placing the bubble must throw and not fall back to some
  // default position.
  EXPECT_THROW(bubble->PlaceToolTip(Copy()->GetNode(), static_cast<Tutorial::TutorialTipAlignment>(9), true, 50),
               std::out_of_range);
}

TEST_F(CoachMarkTest, TappingTheCopyAnswersYesThenActsAsTheButtonOnce) {
  Show(Feature::OpenLessons, true, false);
  // With useButton set, a tap on the copy is passed on to the original button. The answer comes
  // first, so the callback has run before the button's own action starts.
  Copy()->Press();
  host.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"1 yes", "button"}));
  EXPECT_TRUE(Discovered(Feature::OpenLessons));
  EXPECT_EQ(displayer->DisplayedCount(), 0u);
  EXPECT_EQ(Copy(), nullptr);
}

TEST_F(CoachMarkTest, TheBackgroundDismissesEveryMarkUnlessTheMarkIsForced) {
  Show(Feature::OpenLessons, true, true);
  displayer->_bgButton->Press();
  EXPECT_EQ(displayer->DisplayedCount(), 1u) << "a forced mark is left only through the copy";
  // Takes the forced mark down from code. Whatever that logged is cleared, so the later comparison
  // holds only the answers of the two new marks.
  displayer->Dismiss();
  log.clear();

  Show(Feature::OpenLessons, true, false);
  Show(Feature::OpenCatalogue, true, false);
  displayer->_bgButton->Press();
  // One press on the background answers both marks, in the order they were shown. A dismissed mark
  // counts as discovered too, as the next checks require.
  EXPECT_EQ(log, (std::vector<std::string>{"1 no", "0 no"})) << "the button itself does not act";
  EXPECT_TRUE(Discovered(Feature::OpenLessons));
  EXPECT_TRUE(Discovered(Feature::OpenCatalogue));
  EXPECT_EQ(displayer->_canvasGroup->alpha(), 0);
}

TEST(ClickScreenTest, TheMarkerFollowsTheFingerInTheOverlaysUnits) {
  rondix::test::SimulatedHost host;
  host::ScreenInfo screen;
  screen.width = screen.safeWidth = 1080;
  screen.height = screen.safeHeight = 2160;
  host.host.SetScreen(screen);
  host::Node& root = host.scene->AddRoot(PadScene::ClickScreenTemplate());
  root.SetActive(true);
  auto* click = root.GetComponent<ClickScreen::ClickScreenBehavior>();
  host.Frame();
  // The press lands at half of 1080 and half of 2160, the centre of the screen. The marker's
  // anchored position must therefore be 0, 0 whatever the scale between pixels and overlay units.
  host.host.Dispatch(host::PointerDown{1, 540, 1080});
  host.Frame();
  ASSERT_TRUE(click->Displaying());
  EXPECT_NEAR(click->_clickZone->Rect().anchoredPosition().x, 0, 0.5f);
  EXPECT_NEAR(click->_clickZone->Rect().anchoredPosition().y, 0, 0.5f);
  host.host.Dispatch(host::PointerUp{1, 540, 1080});
  host.Frame();
  // Lifting the finger hides the marker node by the next frame.
  EXPECT_FALSE(click->_clickZone->ActiveSelf());
}

}  // namespace
