/*
 * The catalogue and the pack list are each built on their first show, by Make, and the same screen
 * is reused for later shows. Make relays a screen's own visibility changes into `_changed`, the
 * one event that listeners subscribe to, while showing the free pad raises that event directly
 * because no pad screen exists here. Many requests also leave their name in `calls`, which tests
 * read through Count. The scene owns the nodes and this class keeps plain pointers into them, so
 * it is usable only while the scene keeps those nodes.
 */
#pragma once
// Stands in for the shell's screen manager: it shows the real catalogue and pack-list screens from their
// templates and records what it is asked for the screens it does not own (pads, loading), raising their
// visibility as the shell would.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/list/SampleListScreenBehavior.h"
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/catalogue/screen/CatalogueScreen.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rondix::test {

using TreskScripts::Common::ScreenNavigationEnum;
using TreskScripts::Screen::ScreenVisibilityData;
using TreskScripts::Screen::TransitionOrientation;
using TreskScripts::Screen::Visibility;

class StandInScreenManager final : public TreskScripts::Screen::ScreenManager {
 public:
  // Both references are kept, not copied. `services` may still lack its screenManager at this
  // point, since nothing is read from it until a bar or a screen is made.
  explicit StandInScreenManager(host::Scene& scene, const TreskScripts::Catalogue::CatalogueServices& services)
      : _scene(scene), _services(services) {}

  // Names in the order asked, each added before the request is carried out, so a listener that
  // reacts to a visibility change already finds it here. Overrides with an empty body leave no
  // entry.
  std::vector<std::string> calls;
  bool loadingShown = false;
  // These three stay null until the first ShowCatalogueScreen, the first ShowSamplePackListScreen
  // and MakeBar respectively.
  TreskScripts::Catalogue::CatalogueScreen* catalogue = nullptr;
  TreskScripts::SampleList::SampleListScreenBehavior* list = nullptr;
  TreskScripts::Catalogue::BottomTabBar* bar = nullptr;

  // The bar is not made by the constructor: a test that needs one calls this once, as a second
  // call would add another root and point `bar` at it. `bar` is set before the node is activated,
  // so code run by the activation can already get it from GetBottomBar.
  void MakeBar() {
    host::Node& node = _scene.AddRoot(
        TreskScripts::Catalogue::BottomTabBarTemplate(_services.deviceManager, _services.localizationManager));
    bar = node.GetComponent<TreskScripts::Catalogue::BottomTabBar>();
    node.SetActive(true);
  }
  // Counts whole names only: after show, hide and show of the catalogue, "ShowCatalogueScreen"
  // gives 2 and "Show" gives 0.
  size_t Count(const std::string& call) const { return std::ranges::count(calls, call); }

  host::Event<const ScreenVisibilityData&>& OnScreenVisibilityChanged() override { return _changed; }
  // Showing and Shown are raised back to back within the call, so there is no transition to wait
  // for; a listener sees both states before this returns.
  void ShowPadScreenFree(ScreenNavigationEnum origin, TransitionOrientation) override {
    calls.push_back("ShowPadScreenFree");
    _changed.Raise({origin, ScreenNavigationEnum::FreePad, ScreenNavigationEnum::FreePad, Visibility::Showing});
    _changed.Raise({origin, ScreenNavigationEnum::FreePad, ScreenNavigationEnum::FreePad, Visibility::Shown});
  }
  void ShowPadScreenLesson(ScreenNavigationEnum, const Lesson&, TransitionOrientation) override {}
  void HidePadScreen(ScreenNavigationEnum, TransitionOrientation) override { calls.push_back("HidePadScreen"); }
  // Null even after ShowPadScreenFree, so only code that copes without a pad screen can be run
  // against this class.
  TreskScripts::Screen::ScreenBehaviour* GetPadScreen() override { return nullptr; }
  TreskScripts::Catalogue::BottomTabBar* GetBottomBar() override { return bar; }
  void ShowLessonsListScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  void HideLessonsListScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  // The phone or tablet template is chosen once, when the screen is first built; a later change of
  // screen ratio does not rebuild it.
  void ShowCatalogueScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowCatalogueScreen");
    if (!catalogue)
      catalogue = &Make<TreskScripts::Catalogue::CatalogueScreen>(
          Tablet() ? TreskScripts::Catalogue::CatalogueScreenTabletTemplate(_services)
                   : TreskScripts::Catalogue::CatalogueScreenTemplate(_services));
    catalogue->Show(origin, orientation);
  }
  void HideCatalogueScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideCatalogueScreen");
    // Hiding a screen that was never shown is logged but raises no visibility change.
    if (catalogue) catalogue->Hide(destination, orientation);
  }
  Visibility GetCatalogueScreenVisibility() override {
    return catalogue ? catalogue->GetCurrentVisibility() : Visibility::Hidden;
  }
  void ShowNavigationBottomBar() override {
    if (bar) bar->SetVisible(true);
  }
  // Only logged: the bar itself stays visible, so a test checks the request through `calls`.
  void HideNavigationBottomBar() override { calls.push_back("HideNavigationBottomBar"); }
  // The callback is dropped without being called, so work that waits for it does not run; tests
  // look at `loadingShown` instead.
  void ShowLoadingScreen(ScreenNavigationEnum, TransitionOrientation, bool, std::function<void()>) override {
    calls.push_back("ShowLoadingScreen");
    loadingShown = true;
  }
  void HideLoadingScreen(ScreenNavigationEnum, TransitionOrientation) override {
    calls.push_back("HideLoadingScreen");
    loadingShown = false;
  }
  void ShowSamplePackListScreen(const std::vector<std::string>& ids, const std::string& title,
                                ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowSamplePackListScreen");
    if (!list)
      list = &Make<TreskScripts::SampleList::SampleListScreenBehavior>(
          TreskScripts::SampleList::SampleListTemplate(_services));
    // The ids and title are passed on every show, so the one reused screen can present a different
    // list each time.
    list->Show(ids, title, origin, orientation);
  }
  void HideSamplePackListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideSamplePackListScreen");
    if (list) list->Hide(destination, orientation);
  }
  void ShowSavedPerformanceScreen(const std::string&, ScreenNavigationEnum, TransitionOrientation) override {}
  void HideSavedPerformanceScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  void ShowEditPerformanceScreen(const Performance&, ScreenNavigationEnum, TransitionOrientation) override {}
  void HideEditPerformanceScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  void ShowRenamePerformanceScreen(const std::string&, ScreenNavigationEnum, TransitionOrientation) override {}
  void HideRenamePerformanceScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  void ShowDeletePerformanceScreen(const Performance&, ScreenNavigationEnum, TransitionOrientation) override {}
  void HideDeletePerformanceScreen(ScreenNavigationEnum, TransitionOrientation) override {}
  void ShowLessonResult(ScreenNavigationEnum, const LessonResult&, TransitionOrientation) override {}
  void HideLessonResult(ScreenNavigationEnum, TransitionOrientation) override {}
  void DisplayClickScreen() override {}
  void HideClickScreen() override {}
  void ShowIncentivePopup(ScreenNavigationEnum, TransitionOrientation, std::function<void()>,
                          std::function<void()>) override {}
  void HideIncentivePopup(ScreenNavigationEnum, TransitionOrientation) override {}

 private:
  // Screens of the 4:3 class take their tablet looks, as the shell chooses them.
  bool Tablet() const {
    // Without a device manager the phone look is used.
    return _services.deviceManager &&
           _services.deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
  }
  // `built` must carry a T on its root node, because the component is dereferenced without a
  // check. The caller stores the returned reference and calls Show itself; nothing is shown here.
  template <class T>
  T& Make(host::NodePtr built) {
    // Added as the shell adds a template's screen: the template itself makes it start hidden, so that its
    // first show is reported.
    T* screen = built->GetComponent<T>();
    host::Node& node = _scene.AddRoot(std::move(built));
    // Subscribed before the node is activated and before the caller's Show, so the first change is
    // relayed too. The lambda holds `this`, so the manager must not move while the subscription
    // lives.
    _subscriptions.push_back(
        screen->VisibilityChanged().Subscribe([this](const ScreenVisibilityData& d) { _changed.Raise(d); }));
    node.SetActive(true);
    return *screen;
  }
  host::Scene& _scene;
  const TreskScripts::Catalogue::CatalogueServices& _services;
  host::Event<const ScreenVisibilityData&> _changed;
  // Declared after `_changed`, so the relays are destroyed before the event they raise.
  std::vector<host::Subscription> _subscriptions;
};

}  // namespace rondix::test
