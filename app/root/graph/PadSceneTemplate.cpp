/*
 * Builds the pad scene's nodes in code and connects their components. The managers go under one
 * root node, while the toast, loading, countdown and tutorial templates are given the scene
 * itself, and the pointers are then stored in the scene's graph and the screen manager. The pad
 * screen, the later screens and the catalogue need finished services, so their building waits in a
 * callback set on the graph. That callback also completes the screen manager, whose OnCreate
 * refuses to run without a pad screen and a loading screen.
 */
#include "app/root/graph/PadSceneTemplate.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/packs/preview/PreviewManagerBehaviour.h"

#include "app/ads/AdsConstant.h"
#include "app/pads/screen/PadScreen.h"
#include "app/root/graph/CatalogueWiring.h"
#include "app/root/graph/OverlayTemplates.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/root/graph/PadSceneScreens.h"
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/toast/LoadingScreen.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

namespace TreskScripts::PadScene {

namespace {

// Assembles the tree while it is still detached, then hands it to the scene and activates it. The
// result is the reference from AddRoot, because the local pointer is empty after the move.
host::Node& LoadingScreenTemplate(host::Scene& parent) {
  host::NodePtr root = theme::ScreenRoot("LoadingScreen", theme::Layer::Overlay);
  auto& screen = root->AddComponent<Common::LoadingScreen>();
  screen.SetCanvas(root->GetComponent<host::ui::Canvas>());
  // The canvas is switched off and the node is left active further down, so the loading screen
  // exists in the scene from the start without being drawn.
  root->GetComponent<host::ui::Canvas>()->SetEnabled(false);
  host::Node& scrim = root->AddChild("Scrim");
  scrim.Rect().Stretch();
  scrim.AddComponent<host::ui::Image>().SetColor(theme::colors::Scrim);
  host::Node& loader = root->AddChild("Loader");
  // Both anchors sit on the centre point, so the size delta below is the size itself, 200 by 200.
  loader.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  loader.Rect().SetSizeDelta({200, 200});
  auto& ring = loader.AddComponent<host::ui::Image>();
  ring.SetColor(theme::colors::Quiet);
  // Half the side of 200, which rounds the square into a circle.
  ring.SetRadius(100);
  ring.SetHollow(16);
  ring.SetRaycastTarget(false);
  screen.loader = &loader;
  host::Node& retry = root->AddChild("RetryContainer");
  retry.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
  // The anchors span the full width, so the delta is added to the parent's width: with a margin of
  // 40 and a parent 1080 wide, the container is 1000 wide. Vertically the anchors coincide, so 400
  // is the height.
  retry.Rect().SetSizeDelta({-2 * theme::Margin, 400});
  auto& stack = theme::VStack(retry);
  stack.Rect().Stretch();
  theme::Body(stack, "loading_retry_message");
  theme::PrimaryButton(stack, "RetryButton", "loading_retry", &screen, &Common::LoadingScreen::OnRetryButtonClicked);
  screen.retryContainer = &retry;
  host::Node& added = parent.AddRoot(std::move(root));
  added.SetActive(true);
  return added;
}

// Hands back the component through out, as the caller needs the toast manager and not just its
// node. The localization manager is read from the application's graph here, so that graph must be
// ready before the scene is built.
host::Node& ToastTemplate(host::Scene& parent, Toasts::ToastManagerBehavior*& out) {
  host::NodePtr root = theme::ScreenRoot("Toast", theme::Layer::Toast);
  auto& toast = root->AddComponent<Toasts::ToastManagerBehavior>();
  toast.toastCanvasScaler = root->GetComponent<host::ui::CanvasScaler>();
  toast.localizationManager = ApplicationPackage::ApplicationGraph::GetLocalizationManager();
  host::Node& card = root->AddChild("ToastCard");
  card.Rect().SetAnchors({0, 1}, {1, 1});
  card.Rect().SetPivot({0.5f, 1});
  // With anchors and pivot on the top edge, the card's top lies 180 below the parent's top, and
  // its height of 180 ends it at 360.
  card.Rect().SetAnchoredPosition({0, -180});
  card.Rect().SetSizeDelta({-2 * theme::Margin, 180});
  auto& bg = card.AddComponent<host::ui::Image>();
  bg.SetColor(theme::colors::Surface);
  bg.SetRadius(theme::Radius);
  bg.SetOutline(3, theme::colors::Edge);
  // Touches pass through the card's background to the screen below it.
  bg.SetRaycastTarget(false);
  auto& text = theme::Body(card);
  text.GetNode().Rect().Stretch(theme::Gap, theme::Gap, theme::Gap, theme::Gap);
  toast.toastText = &text;
  toast.toastCard = &card;
  out = &toast;
  host::Node& added = parent.AddRoot(std::move(root));
  added.SetActive(true);
  return added;
}

}  // namespace

// The scene and the screen manager are captured by reference in the callback below, so both must
// still exist when the graph calls it.
void BuildPadScene(host::Scene& scene) {
  // The composition root comes first, so its OnCreate runs before any screen's.
  host::Node& root = scene.AddRoot("PadSceneGraph");
  auto& executor =
      root.AddChild("AsyncJobExecutor").AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  auto& input = root.AddChild("GlobalInputManager").AddComponent<GlobalInput::GlobalInputManagerImpl>();
  auto& previews = root.AddChild("PreviewManager").AddComponent<Audio::Preview::PreviewManagerBehaviour>();
  auto& analytics = root.AddChild("AnalyticsManager").AddComponent<Analytics::AnalyticsManager>();
  auto& manager = root.AddChild("ScreenManager").AddComponent<Screen::ScreenManagerBehavior>();
  // Screens the manager makes on demand are added to this scene.
  manager.screensScene = &scene;
  Toasts::ToastManagerBehavior* toast = nullptr;
  ToastTemplate(scene, toast);
  host::Node& loading = LoadingScreenTemplate(scene);
  // Only the function is passed; the manager uses it at the first DisplayClickScreen.
  manager.clickScreenTemplate = ClickScreenTemplate;

  // Added after the components above because their addresses are stored in its fields.
  auto& graph = root.AddComponent<PadSceneGraph>();
  graph.InternalAsyncJobExecutorBehaviour = &executor;
  graph.InternalGlobalInputManager = &input;
  graph.InternalScreenManagerBehavior = &manager;
  graph.InternalLoadingScreen = loading.GetComponent<Common::LoadingScreen>();
  graph.InternalToastManagerManager = toast;
  graph.InternalPreviewManager = &previews;
  graph.InternalAnalyticsManager = &analytics;
  // The manager checks this pointer in its OnCreate, so it has to be set before then.
  manager.loadingScreen = graph.InternalLoadingScreen;
  graph.countdownBehaviour = &CountdownTemplate(scene);
  auto& placeHolders =
      root.AddChild("PlaceHolderManager").AddComponent<QUV::Kit::UiKit::DistantTexture::PlaceHolderManagerBehaviour>();
  // No placement has a picture of its own yet: the views draw their own mark where a picture is missing.
  graph.placeHolderManagerBehaviour = &placeHolders;
  graph.InternalTutorialDisplayer = &TutorialTemplate(scene);

  // The pad screen is built from the services, so it comes once they exist and before the manager is created.
  graph.onServicesBuilt = [&scene, &manager](PadSceneGraph& graph) {
    using ApplicationPackage::ApplicationGraph;
    Pad::PadSceneServices services;
    services.sampleManager = PadSceneGraph::GetSampleManager();
    services.recordManager = PadSceneGraph::GetRecordManager();
    services.deckManager = PadSceneGraph::GetDeckManager();
    services.screenManager = &manager;
    services.lessonPerformerManager = PadSceneGraph::GetLessonPerformerManager();
    services.lessonTimer = PadSceneGraph::GetLessonTimer();
    services.lessonRepository = PadSceneGraph::GetLessonRepository();
    services.lessonScoreManager = PadSceneGraph::GetLessonScoreManager();
    services.fxManager = PadSceneGraph::GetFxManager();
    services.freePadUsageManager = PadSceneGraph::GetFreePadUsageManager();
    services.interstitialManager = PadSceneGraph::GetInterstitialManager();
    services.bannerManager = PadSceneGraph::GetBannerManager();
    // A function and not a value, so the state of the dialog is read each time it is asked for.
    services.consentDialogOpen = [] { return Ads::AdsConstant::isGdrpWindowOpen(); };
    services.featureDiscoveryManager = PadSceneGraph::GetFeatureDiscoveryManager();
    services.eventManager = ApplicationGraph::GetEventManager();
    services.amplitudeSender = ApplicationGraph::GetAmplitudeManager();
    services.ratingManager = ApplicationGraph::GetRatingManager();
    services.hapticManager = ApplicationGraph::GetHapticManager();
    services.localizationManager = ApplicationGraph::GetLocalizationManager();
    services.deviceManager = ApplicationGraph::GetDeviceManager();
    services.globalInputManager = PadSceneGraph::GetGlobalInputManager();
    // The tutorial displayer is dereferenced here, so the graph must already have it.
    services.displayTutorial = LessonCoachMark(*PadSceneGraph::GetTutorialDisplayer());
    // The layout is chosen once, when the pad screen is built: a ratio of 4 to 3, such as 2048 by
    // 1536, gets the tablet one. Screens made on demand ask ScreenBehaviour::IsTablet instead.
    bool tablet = services.deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
    host::Node& padNode = scene.AddRoot(Pad::PadScreenTemplate(services, tablet));
    auto* pad = padNode.GetComponent<Pad::PadScreen>();
    // Must be in place before the manager's OnCreate, which checks it and subscribes to its
    // visibility.
    manager.padScreen = pad;
    // The hooks carry the choice of free or lesson pad, and the lesson itself, which the manager's
    // fallback to plain Show cannot pass on.
    manager.padScreenHooks.showFreePad = [pad](auto origin, auto orientation) {
      pad->ShowFreePad(origin, orientation);
    };
    manager.padScreenHooks.showLessonPad = [pad](auto origin, const auto& lesson, auto orientation) {
      pad->ShowLessonPad(origin, lesson, orientation);
    };
    padNode.SetActive(true);
    // The recording and lesson screens, then the catalogue, whose records tab they fill.
    manager.recordsTabBuilder = RegisterPadSceneScreens(manager, manager.GetNode());
    WireCatalogue(graph, manager, scene);
  };
}

}  // namespace TreskScripts::PadScene
