// The two composition roots: what they wait for, the order they build and check in, and where a missing
// scene object stops them.
#include "app/analytics/AnalyticsManager.h"
#include "app/packs/preview/PreviewManagerBehaviour.h"
#include "app/root/graph/ApplicationGraphBuilder.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/countdown/CountdownBehaviour.h"
#include "app/shell/toast/LoadingScreen.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/sdk/CrashReporter.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TreskScripts::ApplicationPackage::ApplicationGraph;

// Keeps the lines logged while it lives, where escaped errors land with their message.
struct LogLines {
  std::vector<std::string> lines;
  // The listener captures this, so the object must stay where it was built and not be copied or
  // moved. Declaring lines first means the vector exists before the first line can arrive, and it
  // is destroyed only after the destructor has removed the listener.
  int id = host::log::AddListener([this](host::log::Level, std::string_view line) { lines.emplace_back(line); });
  ~LogLines() { host::log::RemoveListener(id); }
  bool Contains(std::string_view text) const {
    return std::ranges::any_of(lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }
};

// Members are destroyed in reverse order, so the host goes before the temporary folder it works
// in. The constructor body runs once both exist, which lets the folders be set on a running host.
struct Home {
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  Home() { host::io::SetFolders({home / "data", home / "cache", home / "assets"}); }
};

TEST(ApplicationGraphBuild, WaitsForTheCrashReporterThenBuildsInOrderUpToTheMissingExecutor) {
  Home h;
  LogLines log;
  auto& graph = h.sim.scene->AddRoot("ApplicationGraph")
                    .AddComponent<TreskScripts::ApplicationPackage::ApplicationGraphBuilder>();
  // Set before the first frame, because the build runs there. The loopback origin keeps requests
  // made through it on this machine.
  graph.origins = QUV::Kit::BaseKit::Network::ServiceOrigins::Single("http://127.0.0.1:9");
  // Nothing is built before the crash reporter has answered its check.
  EXPECT_EQ(ApplicationGraph::GetDeviceManager(), nullptr);

  // Announced before the frame that raises it: the missing executor is the single error expected
  // to escape.
  rondix::test::ExpectEscapedErrors(1);
  h.sim.Frame();
  auto& crash = host::sdk::CrashReporter::Get();
  // The expected id comes from a separate provider, so this holds only if the builder and a new
  // provider arrive at the same installation id.
  EXPECT_EQ(crash.UserId(), QUV::Kit::BaseKit::InstallationIdProvider().GetInstallationId());
  EXPECT_NE(std::ranges::find(crash.Breadcrumbs(), "User id : " + crash.UserId()), crash.Breadcrumbs().end());
  // The executor is checked after both file players and before the server-driven screens' facade.
  EXPECT_TRUE(log.Contains("An async job executor must be provided to the ApplicationGraph."));
  // The facade is missing from the scene as well, so a build that carried on past the executor
  // would have logged this second message.
  EXPECT_FALSE(log.Contains("A dynamic screen (onboarding) scene manager must be provided"));
  // What was built ahead of the failed check stays reachable through the static getters, while the
  // steps behind it left null and the graph never counts as initialized.
  EXPECT_NE(ApplicationGraph::GetEventManager(), nullptr);
  EXPECT_NE(ApplicationGraph::GetPerformanceSoundPlayer(), nullptr);
  EXPECT_EQ(ApplicationGraph::GetScreenHelper(), nullptr);
  EXPECT_EQ(ApplicationGraph::GetRemoteConfigResolver(), nullptr);
  EXPECT_FALSE(ApplicationGraph::Initialized());
}

// A launch graph that answers only the server-driven screens' facade, which the pad scene hands its loader.
struct FacadeOnlyGraph : ApplicationGraph {
  // Filled in by the test after the component is added and before its node is activated, since
  // OnCreate copies it into the registry.
  QUV::Kit::DynamicScreens::DynamicScreensKitFacade* facade = nullptr;
  void OnCreate() override {
    // The registry is filled before Register, so the facade is already there once the graph can be
    // reached through the static getters.
    _registry.dynamicScreenKitFacade = facade;
    Register(this);
  }
  // Undoes Register, because each round of the test below brings up a launch graph of its own.
  void OnDestroy() override { Withdraw(this); }
};

// Each table entry pairs a setter with the message logged when that reference is absent, so the
// table must follow the order of the graph's own checks. Round n applies the setters before entry
// n and expects message n alone: with missing at 2, the input manager and the preview manager are
// set and the placeholder message must appear. No round sets every reference, so each one ends in
// an escaped error.
TEST(PadSceneGraphBuild, ChecksItsSceneObjectsInOrderAndStopsAtTheFirstMissingOne) {
  using namespace TreskScripts;
  using Graph = PadScene::PadSceneGraph;
  // Each check in turn, with the references before it set.
  const std::vector<std::pair<std::function<void(Graph&, host::Node&)>, std::string>> checks = {
      {[](Graph& g, host::Node& n) {
         g.InternalGlobalInputManager = &n.AddComponent<GlobalInput::GlobalInputManagerImpl>();
       },
       "A InternalGlobalInputManager must be provided to the application graph"},
      {[](Graph& g, host::Node& n) {
         g.InternalPreviewManager = &n.AddComponent<Audio::Preview::PreviewManagerBehaviour>();
       },
       "A Preview Manager must be provided to pad scene graph"},
      {[](Graph& g, host::Node& n) {
         g.placeHolderManagerBehaviour =
             &n.AddComponent<QUV::Kit::UiKit::DistantTexture::PlaceHolderManagerBehaviour>();
       },
       "A placeHolderManager should be provided"},
      {[](Graph& g, host::Node& n) { g.InternalAnalyticsManager = &n.AddComponent<Analytics::AnalyticsManager>(); },
       "An analytics manager must be provided to pad scene graph"},
      {[](Graph& g, host::Node& n) {
         g.InternalAsyncJobExecutorBehaviour = &n.AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
       },
       "An async job executor must be provided to pad scene graph."},
      {[](Graph& g, host::Node& n) {
         g.InternalTutorialDisplayer = &n.AddComponent<Tutorial::TutorialDisplayerBehaviour>();
       },
       "A Tutorial Displayer must ne provided"},
      {[](Graph& g, host::Node& n) {
         g.InternalScreenManagerBehavior = &n.AddComponent<Screen::ScreenManagerBehavior>();
       },
       "A ScreenManagerBehavior must be provided to the pad scene graph"},
      {[](Graph& g, host::Node& n) { g.InternalLoadingScreen = &n.AddComponent<Common::LoadingScreen>(); },
       "A loading screen must be provided to the pad scene graph"},
      {[](Graph& g, host::Node& n) { g.InternalToastManagerManager = &n.AddComponent<Toasts::ToastManagerBehavior>(); },
       "A toast manager must be provided to the pad scene graph"},
      {[](Graph& g, host::Node& n) { g.countdownBehaviour = &n.AddComponent<Common::CountdownBehaviour>(); },
       "A countdownBehaviour must be provided to the pad scene graph"},
  };
  for (size_t missing = 0; missing < checks.size(); ++missing) {
    SCOPED_TRACE(checks[missing].second);
    // A new host and a new log for each round keep messages and registered graphs of the round
    // before from deciding this one.
    Home h;
    LogLines log;
    // The scene objects stay inactive: only the graph's checks run.
    host::Node& objects = h.sim.scene->AddRoot("Objects");
    objects.SetActive(false);
    auto& facade = objects.AddComponent<QUV::Kit::DynamicScreens::DynamicScreensKitFacade>();
    host::Node& launch = h.sim.scene->AddRoot("ApplicationGraph");
    // The node is inactive while the component is added, which holds OnCreate back until the
    // facade has been assigned; activating it then registers the launch graph before the pad scene
    // graph looks for it.
    launch.SetActive(false);
    launch.AddComponent<FacadeOnlyGraph>().facade = &facade;
    launch.SetActive(true);
    host::Node& root = h.sim.scene->AddRoot("PadSceneGraph");
    // Added to an active node, the graph would run its checks before any reference was set, and
    // every round would stop at the first message.
    root.SetActive(false);
    auto& graph = root.AddComponent<Graph>();
    // Fills only the references ahead of the missing one; the first round sets none.
    for (size_t set = 0; set < missing; ++set) checks[set].first(graph, objects);
    rondix::test::ExpectEscapedErrors(1);
    // Activation runs the checks at once, without a frame, so the expected error has to be
    // announced before this line.
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(checks[missing].second));
    // A later message would mean that the graph went on after the failure or checks in another
    // order. In the last round nothing follows, so the loop does not run.
    for (size_t later = missing + 1; later < checks.size(); ++later) EXPECT_FALSE(log.Contains(checks[later].second));
    EXPECT_FALSE(graph.GraphInitialized());
  }
}

}  // namespace
