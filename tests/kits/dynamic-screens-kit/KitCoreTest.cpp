// The kit core over a configuration kept by an earlier run: placements open their root container once the
// kit is initialised and the account status known, targets push containers above it with growing sorting
// orders, and closing the last one ends the flow with the placement's completion.
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"

#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Preferences.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/dynamic-screens-kit/containers/PageContainerRoot.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace QUV::Kit::DynamicScreens {
namespace {

// Runs each callback before the method that received it returns, so no flow in these tests is left
// waiting for the host. Events are kept in the order they were sent, which lets a test take the
// first of a kind.
struct AnsweringHost final : InquiriesHandler {
  int mailStatusRequests = 0;
  void Register(const std::string&, const std::string&, std::optional<bool>, ReportCallback c) override {
    c(false, "");
  }
  void Login(const std::string&, const std::string&, ReportCallback c) override { c(false, ""); }
  void SignInWithApple(std::optional<bool>, ReportCallback c) override { c(false, ""); }
  void GetMailStatus(MailStatusCallback c) override {
    ++mailStatusRequests;
    c(false, false);
  }
  std::optional<std::string> GetAccessToken() override { return std::nullopt; }
  void ShowRewardedVideo(ReportCallback c) override { c(false, "none"); }
  void SendEvent(const std::string& type, const std::string& value) override { events.emplace_back(type, value); }
  std::vector<std::pair<std::string, std::string>> events;
};

// The core is a single instance shared by the tests, as are the folders and the network switch, so
// the constructor sets them anew for each test. The other members are destroyed in reverse order
// of declaration, which makes their order here matter.
struct KitCore : ::testing::Test {
  // The configuration service of the tests that go online; it outlives the host, whose connections it would
  // wait for.
  rondix::test::LoopbackServer configService;
  // The service's handler runs on a server thread while the test changes the answer flag from its
  // own, so both sides take this lock.
  std::mutex serviceMutex;
  bool serviceAnswers = false;  // else it stalls until released
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  AnsweringHost hostApp;
  // Holds the picture requests without answering them by itself; a test decides when, and whether,
  // their callbacks run.
  testing::ManualDownloader downloader;
  DynamicScreensKitFacade* facade = nullptr;
  DynamicScreenKitCore& core = DynamicScreenKitCore::Instance();
  std::vector<std::string> completions;
  bool initialized = false;

  KitCore() {
    sim.host.SetScreen({1080, 1920, 160, 0, 0, 1080, 1920});
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    std::filesystem::create_directories(home / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the kit can look for it.
    std::ofstream(home / "data" / "DynamicView3.dat", std::ios::binary)
        << rondix::test::ArchiveOf(rondix::test::FullConfigurationFolder()).Bytes();
    host::io::SetNetworkReachable(false);  // the kept archive is all there is
    // A static value that outlives the test. The first container takes it as its sorting order and
    // each one above adds one: 100, then 101.
    DynamicScreenKitCore::BaseDepthIndex = 100;
    // The .invalid domain is reserved and never resolves, so even a request that slipped out could
    // not reach a real service.
    core.Configure({home / "data", home / "cache", "http://config.invalid", "http://users.invalid", {}, {}, false});
    facade = &sim.anchor->GetNode().AddComponent<DynamicScreensKitFacade>();
    facade->assetsGraphSet = true;
  }
  // The release lets a handler that is still stalled return, since taking down the server would
  // otherwise wait for it. The network switch is not part of the fixture and has to be put back by
  // hand.
  ~KitCore() override {
    configService.Release();
    host::io::SetNetworkReachable(true);
  }

  // The kit starts with no configuration at all and fetches from the test's service, which answers the full
  // configuration once it is told to.
  void GoOnline() {
    configService.server.Post("/dynamic-configuration", [this](const httplib::Request&, httplib::Response& response) {
      bool answers = false;
      {
        // The lock covers the copy of the flag only. Were it held while the request stalls,
        // Answer() would block on it and the test would never get to its Release().
        std::lock_guard lock(serviceMutex);
        answers = serviceAnswers;
      }
      if (!answers) configService.Hang();
      response.set_content(rondix::test::ArchiveOf(rondix::test::FullConfigurationFolder()).Bytes(), "application/zip");
    });
    // With the kept archive gone, the service is the only source left. The core is configured a
    // second time because the constructor gave it an address that cannot answer, and this has to
    // happen before the kit is initialised.
    std::filesystem::remove(home / "data" / "DynamicView3.dat");
    core.Configure({home / "data", home / "cache", configService.Url(), "http://users.invalid", {}, {}, false});
  }
  // Changes what later requests get. One that has already stalled read the old flag and stays put
  // until the service is released.
  void Answer() {
    std::lock_guard lock(serviceMutex);
    serviceAnswers = true;
  }
  std::vector<std::string> EventValues(const std::string& type) const {
    std::vector<std::string> values;
    for (const auto& [t, value] : hostApp.events)
      if (t == type) values.push_back(value);
    return values;
  }

  // Returns before the kit is ready; the flag turns true while the simulated host runs. Show() may
  // follow at once, as the placement waits for the initialisation.
  void Initialize() {
    facade->Initialize({AppPlacement("RDX#app_launch#onboarding")}, {}, "token", Orientation::Portrait, {}, "install-1",
                       &downloader, &hostApp, "1.0", [this] { initialized = true; });
  }
  // Each completion adds one line of key, pack and graph, so comparing the whole vector checks the
  // number of completions along with their contents.
  void Show() {
    facade->ShowPlacement("RDX#app_launch#onboarding",
                          [this](const std::string& key, const std::string& pack, const std::string& graph) {
                            completions.push_back(key + " " + pack + " " + graph);
                          });
  }
  // Open containers are scene roots named by their uuid. A missing one gives -1, which no order
  // counted up from 100 or 200 can equal.
  int SortingOrderOf(const std::string& uuid) {
    auto* node = sim.anchor->GetNode().GetScene()->FindRoot(uuid);
    return node ? node->GetComponent<Containers::PageContainerRoot>()->SortingOrder() : -1;
  }
};

TEST_F(KitCore, AFlowPushesContainersAndEndsWithItsCompletion) {
  Initialize();
  Show();
  // The container opens over later frames, so the host has to be run. A failed wait stops the test
  // here, because the steps below need an open container.
  ASSERT_TRUE(sim.RunUntil([&] { return core.StackSize() == 1; }, 5));
  EXPECT_TRUE(initialized);
  EXPECT_EQ(SortingOrderOf("pc-steps"), 100);

  core.NavigateToTarget({"account"});
  ASSERT_TRUE(sim.RunUntil([&] { return core.StackSize() == 2; }, 5));
  EXPECT_EQ(SortingOrderOf("pc-account"), 101);
  EXPECT_EQ(hostApp.mailStatusRequests, 1);  // known flags are not asked again
  // Containers that are already open are renumbered too and keep their distance: 200 + 0 and 200 +
  // 1.
  facade->OverrideBaseSortingOrder(200);
  EXPECT_EQ(SortingOrderOf("pc-steps"), 200);
  EXPECT_EQ(SortingOrderOf("pc-account"), 201);
  // Both refusals leave the stack as it was: two containers are still open, and the next unload
  // brings it down to one.
  EXPECT_THROW(core.NavigateToTarget({"nowhere"}), host::ArgumentError);
  EXPECT_THROW(core.UnloadPageContainer(2), host::ArgumentError);

  core.UnloadLastPageContainer();
  EXPECT_EQ(core.StackSize(), 1);
  // Closing an upper container does not end the flow; the completion waits for the last one.
  EXPECT_TRUE(completions.empty());
  core.NavigateToTarget({""});
  // No frame has run since the call, so the stack is emptied and the completion delivered within
  // it. The node is looked up only after a further frame.
  EXPECT_EQ(core.StackSize(), 0);
  EXPECT_EQ(completions, (std::vector<std::string>{"RDX#app_launch#onboarding pack-full graph-main"}));
  sim.Frame();
  EXPECT_EQ(sim.anchor->GetNode().GetScene()->FindRoot("pc-steps"), nullptr);
}

TEST_F(KitCore, APlacementWithoutAGraphEndsItsFlowInsteadOfHanging) {
  Initialize();
  // The handler's four parameters select the overload that reports an outcome; the three-parameter
  // handler in Show() selects the other one.
  facade->ShowPlacement(
      "RDX#unknown", [this](PlacementOutcome outcome, const std::string& key, const std::string&, const std::string&) {
        completions.push_back(key + (outcome == PlacementOutcome::Failed ? " failed" : " completed"));
      });
  // An empty stack is also the state before anything happens, so waiting for it would prove
  // nothing. Running for a fixed time also gives a second, unwanted completion the chance to show
  // up.
  sim.RunFor(2);
  EXPECT_EQ(core.StackSize(), 0);
  EXPECT_EQ(completions, (std::vector<std::string>{"RDX#unknown failed"}));
}

TEST_F(KitCore, WithoutAHostLoaderAContainerWaitsOnTheKitsOwnOverlay) {
  // The network is off as well, so no configuration can be found. Initialisation still completes;
  // it is the container that has to deal with the lack.
  std::filesystem::remove(home / "data" / "DynamicView3.dat");
  Initialize();
  ASSERT_TRUE(sim.RunUntil([&] { return initialized; }, 5));
  Show();
  ASSERT_TRUE(sim.RunUntil([&] { return core.StackSize() == 1; }, 5));
  sim.RunFor(0.5);
  // Without a configuration there is no uuid to name the root after, so it is found under a
  // general name.
  auto* root = sim.anchor->GetNode().GetScene()->FindRoot("PageContainer");
  ASSERT_NE(root, nullptr);
  auto shows = [&](const char* name) {
    auto* node = root->FindDeep(name);
    return node && node->GetComponent<host::ui::CanvasGroup>()->alpha() > 0;
  };
  EXPECT_TRUE(shows("Loader"));
  EXPECT_TRUE(shows("RetryButton"));
  EXPECT_FALSE(shows("Spinner"));

  // The press below follows the pointers unchecked, so the test must stop here if the button is
  // missing or hidden.
  ASSERT_TRUE(shows("RetryButton"));
  root->FindDeep("RetryButton")->GetComponent<host::ui::Button>()->Press();
  sim.RunFor(0.5);
  EXPECT_TRUE(shows("RetryButton"));  // still offline: retried and failed again
  EXPECT_TRUE(completions.empty());
  root->FindDeep("CancelButton")->GetComponent<host::ui::Button>()->Press();
  // Cancelling closes the container within the click and still raises the placement's completion,
  // so the caller is not left waiting.
  EXPECT_EQ(core.StackSize(), 0);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(KitCore, ASecondInitialisationWhileTheFirstRunsWaitsForItAndBothComplete) {
  GoOnline();
  host::io::SetNetworkReachable(true);
  int first = 0, second = 0;
  facade->Initialize({AppPlacement("RDX#app_launch#onboarding")}, {}, "token", Orientation::Portrait, {}, "install-1",
                     &downloader, &hostApp, "1.0", [&] { ++first; });
  sim.RunFor(0.2);  // its request is on its way
  facade->Initialize({AppPlacement("RDX#app_launch#onboarding")}, {}, "token", Orientation::Portrait, {}, "install-1",
                     &downloader, &hostApp, "1.0", [&] { ++second; });
  // The flag is set before the release, so a request that arrives after it finds the service ready
  // to answer.
  Answer();
  configService.Release();
  ASSERT_TRUE(sim.RunUntil([&] { return first + second == 2; }, 10));
  // A sum of two could also come from one callback running twice, so each counter is checked by
  // itself, after another second in which a surplus call would be counted.
  sim.RunFor(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(core.Parser()->IsConfigurationLoaded());
}

TEST_F(KitCore, AContainerMadeBeforeTheConfigurationArrivedReportsTheFlowItShows) {
  GoOnline();
  // GoOnline() prepares the service but leaves the network switched off, which is why this
  // initialisation ends without a configuration.
  Initialize();  // offline: the kit starts with nothing
  ASSERT_TRUE(sim.RunUntil([&] { return initialized; }, 5));
  ASSERT_FALSE(core.Parser()->IsConfigurationLoaded());
  host::io::SetNetworkReachable(true);
  Answer();
  Show();
  // The page event is the last one needed, so the test waits for it before reading the flow and
  // container events.
  ASSERT_TRUE(sim.RunUntil([&] { return !EventValues("ds3_pgl_page_displayed").empty(); }, 10));
  const auto flowIdOf = [](const std::string& value) {
    return nlohmann::json::parse(value).value("navigation_flow_id", "");
  };
  // The id announced at the start of the flow is the reference; the container and the page must
  // report the same one, along with the pack and graph that arrived after the container was made.
  const std::string flow = flowIdOf(EventValues("ds3_nfl_navigation_flow_started").at(0));
  EXPECT_FALSE(flow.empty());
  for (const char* type : {"ds3_pcl_page_container_displayed", "ds3_pgl_page_displayed"}) {
    const auto value = nlohmann::json::parse(EventValues(type).at(0));
    EXPECT_EQ(value.value("navigation_pack_id", ""), "pack-full") << type;
    EXPECT_EQ(value.value("navigation_graph_id", ""), "graph-main") << type;
    EXPECT_EQ(value.value("navigation_flow_id", ""), flow) << type;
  }
}

TEST_F(KitCore, TheFacadeRefusesMissingCollaboratorsAndKeepsTheOnboardingFlag) {
  // The exception is caught by hand because its whole text is compared, not just its type.
  try {
    facade->Initialize({}, {}, "token", Orientation::Portrait, {}, "install-1", nullptr, &hostApp, "1.0", [] {});
    FAIL() << "a missing downloader was accepted";
  } catch (const BaseKit::Utils::PreconditionError& e) {
    EXPECT_STREQ(e.what(), "object is null, index = 5, origin = DynamicScreensKitFacade");
  }
  // Naming the handler type picks the overload; a bare {} would fit both. Each has to refuse an
  // empty handler.
  EXPECT_THROW(facade->ShowPlacement("RDX#app_launch#onboarding", PlacementCompletionHandler{}),
               BaseKit::Utils::PreconditionError);
  EXPECT_THROW(facade->ShowPlacement("RDX#app_launch#onboarding", PlacementOutcomeHandler{}),
               BaseKit::Utils::PreconditionError);
  EXPECT_FALSE(facade->HasOnboardingBeenCompleted());
  facade->MarkOnboardingComplete();
  // A second Preferences object reads the file afresh, which proves that the flag was written to
  // disk before the call returned and is not merely held in memory.
  host::io::Preferences reread(home / "data" / "preferences.json");
  EXPECT_EQ(reread.GetInt("DynamicView.hasDisplayedOnboarding"), 1);
  EXPECT_TRUE(facade->HasOnboardingBeenCompleted());
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens

namespace QUV::Kit::DynamicScreens {
namespace {

// Searches depth first, starting with the node itself and taking children in order, so the first
// match wins when a name occurs twice. Returns null when nothing matches.
host::Node* FindNamed(host::Node& node, std::string_view name) {
  if (node.Name() == name) return &node;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (auto* found = FindNamed(node.Child(i), name)) return found;
  return nullptr;
}

// The container goes from inside its own button's click while pictures are still on their way and the
// carousel is still moving; the late answers reach views that are gone and must change nothing.
TEST_F(KitCore, AContainerClosedFromItsOwnButtonIgnoresWhatArrivesLate) {
  Initialize();
  Show();
  ASSERT_TRUE(sim.RunUntil([&] { return core.StackSize() == 1; }, 5));
  auto* root = sim.anchor->GetNode().GetScene()->FindRoot("pc-steps");
  ASSERT_TRUE(root);
  sim.RunFor(0.2);
  FindNamed(*root, "OnboardingContinue")->GetComponent<host::ui::Button>()->Press();
  sim.RunFor(0.1);  // the carousel is between its slides
  // Proves that there are unanswered picture requests; without them the late failures below would
  // test nothing.
  ASSERT_FALSE(downloader.requests.empty());
  sim.RunFor(1);
  auto* scroll = core.TopPageContainer()->GetScrollView();
  ASSERT_EQ(scroll->CurrentSlideIdx(), 1);
  // The buttons have to be enabled again after the slide change, or the press on Leave might go
  // unheard.
  ASSERT_FALSE(scroll->ButtonsDisabled());
  FindNamed(*root, "Leave")->GetComponent<host::ui::Button>()->Press();
  EXPECT_EQ(core.StackSize(), 0);
  EXPECT_EQ(completions.size(), 1u);
  sim.Frame();
  EXPECT_EQ(sim.anchor->GetNode().GetScene()->FindRoot("pc-steps"), nullptr);
  // The callbacks run after the frame that removed the container's node, so whatever they were
  // meant to update no longer exists. The count must stay at one afterwards.
  for (auto& request : downloader.requests) request.onFail({});
  sim.RunFor(1);
  EXPECT_EQ(completions.size(), 1u);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
