// The pad scene's screen manager, its in-app loading screen and its toasts.
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/toast/LoadingScreen.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "app/theme/Builders.h"
#include "host/core/Errors.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TreskScripts::Screen;
using TreskScripts::Common::LoadingScreen;
using TreskScripts::Common::ScreenNavigationEnum;
constexpr auto Left = TransitionOrientation::Left;

// Two screen types with different names, so that a visibility report shows which of them it came
// from.
struct PlainScreen : ScreenBehaviour {
  PlainScreen() { _screenName = ScreenNavigationEnum::FreePad; }
};
struct ListScreen : ScreenBehaviour {
  ListScreen() { _screenName = ScreenNavigationEnum::LessonList; }
};

// A launch graph that answers only the device manager, which the manager asks for the screen's ratio.
struct DevicesOnlyGraph : TreskScripts::ApplicationPackage::ApplicationGraph {
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl devices{"test", std::nullopt, std::nullopt};
  // The registry is filled before the graph is registered, so whoever reaches the graph finds the
  // device manager already in place.
  void OnCreate() override {
    _registry.deviceManager = &devices;
    Register(this);
  }
  // Takes back the registration made in OnCreate, since this graph lives no longer than the host
  // of one test.
  void OnDestroy() override { Withdraw(this); }
};

// Builds the screen manager with two ready-made screens, the pad and the loading screen. Other
// screens come from templates that a test registers, which lets it count how often they are made.
struct ShellScreensTest : ::testing::Test {
  template <class T>
  T& AddScreen(const char* name) {
    // The screen reference stays usable after the root is moved into the scene: ownership of the
    // node changes hands, while the node itself stays where it is.
    auto [root, screen] = theme::Screen<T>(name, theme::Layer::Screen);
    root->template GetComponent<host::ui::Canvas>()->SetEnabled(false);  // screens start hidden
    host.scene->AddRoot(std::move(root)).SetActive(true);
    return screen;
  }
  // Sets the screen size and adds the graph before the manager exists, because the manager asks
  // the graph's devices for the ratio that picks a phone or a tablet template. The default of 540
  // by 1080 is 18:9.
  ScreenManagerBehavior& MakeManager(host::Vec2 screenSize = {540, 1080}) {
    host::ScreenInfo screen;
    screen.width = screen.safeWidth = static_cast<int>(screenSize.x);
    screen.height = screen.safeHeight = static_cast<int>(screenSize.y);
    host.host.SetScreen(screen);
    host.scene->AddRoot("Graph").AddComponent<DevicesOnlyGraph>();
    pad = &AddScreen<PlainScreen>("PadScreen");
    loading = &AddScreen<LoadingScreen>("LoadingScreen");
    host::Node& node = host.scene->AddRoot("ScreenManager");
    // Inactive while its fields are set, so that code run on activation finds both screens and the
    // scene.
    node.SetActive(false);
    auto& manager = node.AddComponent<ScreenManagerBehavior>();
    manager.padScreen = pad;
    manager.loadingScreen = loading;
    manager.screensScene = host.scene;
    node.SetActive(true);
    return manager;
  }
  // Both makers add to the same counter, so made tells how many screens were built whichever
  // variant was picked. The counter is held by reference and must outlive the template; the names
  // are held as plain pointers, so pass string literals.
  ScreenTemplate CountingTemplate(int& made, const char* phoneName = "LessonListScreen",
                                  const char* tabletName = "LessonListTablet") {
    auto make = [&made](const char* name) {
      return [&made, name] {
        ++made;
        host::NodePtr root = theme::Screen<ListScreen>(name, theme::Layer::Screen).root;
        // Handed over with the canvas off, as AddScreen does, so the first show starts from a
        // hidden screen.
        root->GetComponent<host::ui::Canvas>()->SetEnabled(false);
        return root;
      };
    };
    return {make(phoneName), make(tabletName), {}};
  }

  rondix::test::SimulatedHost host;
  PlainScreen* pad = nullptr;
  LoadingScreen* loading = nullptr;
};

TEST_F(ShellScreensTest, TheFirstShowMakesTheScreenAndLaterShowsReuseIt) {
  auto& manager = MakeManager();
  int made = 0;
  manager.RegisterTemplate(TemplateScreen::LessonList, CountingTemplate(made));
  manager.HideLessonsListScreen(ScreenNavigationEnum::FreePad, Left);  // nothing made yet: nothing to hide
  EXPECT_EQ(made, 0);
  EXPECT_EQ(manager.Created(TemplateScreen::LessonList), nullptr);

  manager.ShowLessonsListScreen(ScreenNavigationEnum::FreePad, Left);
  // Half a second is enough for the transition to end, so the screen is Shown by then and no
  // longer Showing.
  host.RunFor(0.5);
  ScreenBehaviour* list = manager.Created(TemplateScreen::LessonList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNode().Name(), "LessonListScreen") << "the phone template on 18:9";
  EXPECT_EQ(list->GetCurrentVisibility(), Visibility::Shown);

  manager.HideLessonsListScreen(ScreenNavigationEnum::FreePad, Left);
  host.RunFor(0.5);
  manager.ShowLessonsListScreen(ScreenNavigationEnum::FreePad, Left);
  host.RunFor(0.5);
  // One build for two shows, and the same pointer as before: hiding keeps the screen for later
  // use.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(manager.Created(TemplateScreen::LessonList), list);
}

TEST_F(ShellScreensTest, AScreenMadeOnDemandStartsHiddenSoItsFirstShowIsReported) {
  auto& manager = MakeManager();
  // A template that leaves its canvas on, as a screen that is also shown first at launch may.
  manager.RegisterTemplate(
      TemplateScreen::Catalogue,
      {[] { return theme::Screen<PlainScreen>("CatalogueScreen", theme::Layer::Screen).root; }, {}, {}});
  std::vector<Visibility> seen;
  auto watch = manager.OnScreenVisibilityChanged().Subscribe(
      [&](const ScreenVisibilityData& d) { seen.push_back(d.visibility); });
  // With no transition both reports arrive within the call, so they are compared without running a
  // frame. Had the enabled canvas been taken for a screen already shown, the list would be missing
  // them.
  manager.ShowCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  EXPECT_EQ(seen, (std::vector{Visibility::Showing, Visibility::Shown}));
}

TEST_F(ShellScreensTest, AFourByThreeScreenGetsTheTabletTemplateAndFallsBackToThePhoneOne) {
  // 1024 / 768 is about 1.33, against 2.0 for the default size, which makes this a tablet ratio.
  auto& manager = MakeManager({768, 1024});
  int made = 0;
  manager.RegisterTemplate(TemplateScreen::LessonList, CountingTemplate(made));
  ScreenTemplate phoneOnly = CountingTemplate(made, "SavedPerformanceScreen");
  // With the tablet maker emptied, the same ratio has only the phone maker left to use.
  phoneOnly.tablet = {};
  manager.RegisterTemplate(TemplateScreen::SavedPerformance, phoneOnly);
  manager.ShowLessonsListScreen(ScreenNavigationEnum::FreePad, Left);
  manager.ShowSavedPerformanceScreen("take", ScreenNavigationEnum::FreePad, Left);
  EXPECT_EQ(manager.Created(TemplateScreen::LessonList)->GetNode().Name(), "LessonListTablet");
  EXPECT_EQ(manager.Created(TemplateScreen::SavedPerformance)->GetNode().Name(), "SavedPerformanceScreen");
}

TEST_F(ShellScreensTest, AnUnregisteredScreenShowsNothingAndSubscribersSeeEveryScreen) {
  auto& manager = MakeManager();
  int made = 0;
  manager.RegisterTemplate(TemplateScreen::LessonList, CountingTemplate(made));
  std::vector<ScreenNavigationEnum> seen;
  auto subscription = manager.OnScreenVisibilityChanged().Subscribe([&](const ScreenVisibilityData& d) {
    // A show with a transition passes through Showing first; counting only Shown gives one entry
    // per screen.
    if (d.visibility == Visibility::Shown) seen.push_back(d.screen);
  });

  manager.ShowCatalogueScreen(ScreenNavigationEnum::FreePad, Left);  // no template: a warning only
  EXPECT_EQ(manager.Created(TemplateScreen::Catalogue), nullptr);
  manager.ShowPadScreenFree(ScreenNavigationEnum::None, Left);
  manager.ShowLessonsListScreen(ScreenNavigationEnum::FreePad, Left);
  manager.ShowLoadingScreen(ScreenNavigationEnum::FreePad, Left, false, {});
  // The three shows were asked for back to back, so this second lets their transitions end before
  // the order is compared.
  host.RunFor(1);
  EXPECT_EQ(seen, (std::vector{ScreenNavigationEnum::FreePad, ScreenNavigationEnum::LessonList,
                               ScreenNavigationEnum::LoadingScreen}));
}

TEST_F(ShellScreensTest, TheLoadingScreenOffersRetryOnlyWithSomethingToRetry) {
  auto& manager = MakeManager();
  // AddScreen makes a bare loading screen, so the two nodes it switches between are attached by
  // hand.
  host::Node& retry = loading->GetNode().AddChild("RetryContainer");
  host::Node& loader = loading->GetNode().AddChild("Loader");
  loading->retryContainer = &retry;
  loading->loader = &loader;

  int retried = 0;
  manager.ShowLoadingScreen(ScreenNavigationEnum::FreePad, Left, true, [&] { ++retried; });
  EXPECT_TRUE(retry.ActiveSelf());
  EXPECT_FALSE(loader.ActiveSelf());
  loading->OnRetryButtonClicked();
  EXPECT_EQ(retried, 1);

  manager.ShowLoadingScreen(ScreenNavigationEnum::FreePad, Left, false, {});
  EXPECT_FALSE(retry.ActiveSelf());
  EXPECT_TRUE(loader.ActiveSelf());
  loading->OnRetryButtonClicked();  // the old callback went with the retry state
  EXPECT_EQ(retried, 1);

  // Asking for a retry with an empty callback is an argument error. The exception comes after the
  // show has begun, so a caller that catches it still has the loading screen up.
  EXPECT_THROW(manager.ShowLoadingScreen(ScreenNavigationEnum::FreePad, Left, true, {}), host::ArgumentError);
  EXPECT_NE(loading->GetCurrentVisibility(), Visibility::Hidden) << "the show itself has run";
}

TEST_F(ShellScreensTest, AToastShowsFourSecondsFromItsFirstCallAndTheLatestTextWins) {
  auto& toast = host.scene->AddRoot("Toast").AddComponent<TreskScripts::Toasts::ToastManagerBehavior>();
  host::Node& card = toast.GetNode().AddChild("Card");
  toast.toastCard = &card;
  toast.toastText = &card.AddComponent<host::ui::Text>();
  // Timeline: the first call at 0 s, the second at 3 s. The card is still up at 3.9 s and gone at
  // 4.1 s, because the second call changes the text but does not extend the first call's four
  // seconds. The second call's own end, at 7 s, is covered by running on to 7.1 s.
  toast.ShowToast("first");
  host.RunFor(3);
  toast.ShowToast("second");
  EXPECT_EQ(toast.toastText->text(), "second");
  host.RunFor(0.9);
  EXPECT_TRUE(card.ActiveSelf());
  host.RunFor(0.2);
  EXPECT_FALSE(card.ActiveSelf()) << "the first call's time ran out";
  host.RunFor(3);
  EXPECT_FALSE(card.ActiveSelf()) << "the second call's end hides it again, once";
}

}  // namespace
