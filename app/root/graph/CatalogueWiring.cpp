/*
 * Fills one CatalogueServices kept on a component of the graph's node, then puts the tab bar into
 * the scene and registers the catalogue and sample list templates, which read their services from
 * that struct. The order matters: the device manager taken from the graph decides the bar's
 * layout, and the templates need the filled services when they are run. Toasts, the back key and
 * opening links are passed on as callbacks, so those catalogue parts call through the struct and
 * not the graphs.
 */
#include "app/root/graph/CatalogueWiring.h"

#include "app/ads/AdsBannerUiResizer.h"
#include "app/audio/player/AudioPlayer.h"
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/list/SampleListScreenBehavior.h"
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/catalogue/screen/CatalogueScreen.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/root/graph/PadSceneScreens.h"
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "host/device/OpenUrl.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"

#include <any>
#include <memory>

namespace TreskScripts::PadScene {

namespace {

using ApplicationPackage::ApplicationGraph;

// A back-key listener that lives as long as its subscription.
class BackListener final : public GlobalInput::OnBackPressedListener {
 public:
  explicit BackListener(std::function<bool()> answer) : _answer(std::move(answer)) {}
  // An empty function would throw std::bad_function_call here, so a listener has to be registered
  // with a callable answer.
  bool OnBackPressed() override { return _answer(); }

 private:
  std::function<bool()> _answer;
};

// What the catalogue needs that no composition root holds: kept with the scene.
struct CatalogueHost final : host::Component {
  // The registered templates hold a raw pointer to this member, so the component must live as long
  // as a screen can still be built from them.
  Catalogue::CatalogueServices services;
};

// A screen built by the theme keeps its content in a safe-area panel, which also makes room for the banner.
host::NodePtr MakeRoomForBanner(host::NodePtr root) {
  // The panel is found by name and then confirmed by its component. A root that lacks either comes
  // back unchanged, without a resizer.
  if (host::Node* safe = root->FindDeep("SafeArea"))
    if (safe->GetComponent<QUV::Kit::UiKit::SafeArea::SafeAreaContainer>())
      safe->AddComponent<Ads::AdsBannerUiResizer>();
  return root;
}

}  // namespace

void WireCatalogue(PadSceneGraph& graph, Screen::ScreenManagerBehavior& manager, host::Scene& scene) {
  auto& holder = graph.GetNode().AddComponent<CatalogueHost>();
  auto& s = holder.services;
  // Assigns only the ScreenReferences base of the services; the fields filled below are not part
  // of this assignment.
  static_cast<Screen::ScreenReferences&>(s) = PadSceneScreenReferences(manager);
  s.previewManager = PadSceneGraph::GetPreviewManager();
  s.performancePlayer = PadSceneGraph::GetPerformancePlayer();
  s.bannerManager = PadSceneGraph::GetBannerManager();
  s.localizationManager = ApplicationGraph::GetLocalizationManager();
  s.deviceManager = ApplicationGraph::GetDeviceManager();
  s.screenHelper = ApplicationGraph::GetScreenHelper();
  s.categoryManager = ApplicationGraph::GetCategoryManager();
  s.samplePackRepository = ApplicationGraph::GetSamplePackRepository();
  s.hapticManager = ApplicationGraph::GetHapticManager();
  s.statistics = &::Rating::StatisticsImpl::Instance();
  auto* toasts = PadSceneGraph::GetToastManager();
  s.showToast = [toasts](const std::string& text) { toasts->ShowToast(text); };
  auto* input = PadSceneGraph::GetGlobalInputManager();
  // The input manager gets only a raw pointer. The shared_ptr copied into the subscription's
  // closure keeps the listener alive after this lambda returns, and the closure removes the
  // listener before letting go of it. The caller has to keep the returned subscription for as long
  // as it wants to hear the back key.
  s.addBackListener = [input](std::function<bool()> answer) {
    auto listener = std::make_shared<BackListener>(std::move(answer));
    input->AddOnBackPressedListeners(listener.get(), GlobalInput::GlobalInputManager::Priority::NavigationBack);
    return host::Subscription([input, listener] { input->RemoveOnBackPressedListeners(listener.get()); });
  };
  s.openUrl = [](const std::string& url) { host::device::OpenUrl(url); };
  // Read once: a builder set on the manager after this call does not reach the services.
  s.buildRecordsTab = manager.recordsTabBuilder;

  // Selects the tab bar's layout only. The screens below register both their layouts instead.
  const bool tablet = s.deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
  // The tab bar and the catalogue's own content stand above the banner.
  host::NodePtr barRoot = Catalogue::BottomTabBarTemplate(s.deviceManager, s.localizationManager, tablet);
  // Done while the tree is still owned here, before the root goes to the scene.
  if (host::Node* strip = barRoot->Find("Bar")) strip->SetParent(Ads::BannerSafeArea(*barRoot));
  host::Node& bar = scene.AddRoot(std::move(barRoot));
  // Dereferenced below, so the template has to carry the BottomTabBar on its root node.
  auto* tabBar = bar.GetComponent<Catalogue::BottomTabBar>();
  manager.bottomBar = tabBar;
  manager.showBottomBar = [tabBar] { tabBar->SetVisible(true); };
  // The node stays active and is hidden through SetVisible, the same switch that showBottomBar
  // turns back on.
  bar.SetActive(true);
  tabBar->SetVisible(false);  // until the catalogue first shows it

  // Points into the component and not at a local, so the templates can run long after this
  // function has returned.
  const Catalogue::CatalogueServices* services = &s;
  // The empty third slot is where the sample list below takes its arguments; the catalogue is
  // shown without any.
  manager.RegisterTemplate(
      Screen::TemplateScreen::Catalogue,
      {[services] { return MakeRoomForBanner(Catalogue::CatalogueScreenTemplate(*services)); },
       [services] { return MakeRoomForBanner(Catalogue::CatalogueScreenTabletTemplate(*services)); },
       {}});
  manager.RegisterTemplate(Screen::TemplateScreen::SampleList,
                           {[services] { return SampleList::SampleListTemplate(*services); },
                            [services] { return SampleList::SampleListTabletTemplate(*services); },
                            [](Screen::ScreenBehaviour& screen, const std::any& arguments,
                               Common::ScreenNavigationEnum origin, Screen::TransitionOrientation orientation) {
                              using Ids = std::pair<std::vector<std::string>, std::string>;
                              // The any must hold exactly this pair type, otherwise
                              // std::bad_any_cast is thrown. For example, a pair made from a
                              // vector and the literal "Drums" holds a const char* and does not
                              // match; the title has to be a std::string.
                              const auto& [ids, title] = std::any_cast<const Ids&>(arguments);
                              static_cast<SampleList::SampleListScreenBehavior&>(screen).Show(ids, title, origin,
                                                                                              orientation);
                            }});
}

}  // namespace TreskScripts::PadScene
