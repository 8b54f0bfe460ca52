// A page container on a real configuration: waiting for the synchronisation with the loader up, showing the
// placement's first screen, retry and cancel, contextual states, and closing when it cannot be shown.
#include "kits/dynamic-screens-kit/containers/PageContainerRoot.h"

#include "host/io/Http.h"
#include "host/scene/Node.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens::Containers {
namespace {

// Unpacks the archive it is given a second after it starts, or loads nothing when it has none.
struct ScriptedSynchronizer final : IDynamicConfigurationSynchronizer {
  // The fixture's constructor sets this; it must point at a parser before a run that has an
  // archive.
  IConfigurationParser* parser = nullptr;
  std::optional<std::string> archive;
  bool running = false;
  int runs = 0;
  void SetAnalyticsModuleReference(PerformanceTracking::IPerformanceTracker*) override {}
  bool NeedToSynchronize() override { return true; }
  bool ShouldForceSynchronization(const AppManifest&) override { return true; }
  host::Routine Synchronize(const ApplicationData*) override { return Run(this); }
  static host::Routine Run(ScriptedSynchronizer* self) {
    // The flag drops only after the archive is unpacked, so whoever sees IsSynchronizing() turn
    // false can already read the new configuration. Without an archive the flag drops just the
    // same, and that is how a failed run looks from outside.
    self->running = true;
    ++self->runs;
    co_await host::Seconds(1);
    if (self->archive) self->parser->UnzipRawDownload(*self->archive);
    self->running = false;
  }
  bool IsSynchronizing() const override { return running; }
};

struct RecordingLoader final : ILoaderController {
  host::Event<> cancel, retry;
  // The whole history is kept rather than the latest state, so a test can tell Loading followed by
  // Retry from Retry alone.
  std::vector<LoaderState> states;
  host::Event<>& OnCancelClicked() override { return cancel; }
  host::Event<>& OnRetryClicked() override { return retry; }
  void SetVisibilityState(LoaderState state, LoaderEvents::LoaderOrigin) override { states.push_back(state); }
  void SetCancellable(bool) override {}
};

struct RecordingUnloader final : IPageContainerUnloader {
  // Tells apart closing one container that cannot be shown ("last") from the user giving up on the
  // loader ("all").
  std::vector<std::string> calls;
  void UnloadLastPageContainer() override { calls.push_back("last"); }
  void UnloadAllPageContainers() override { calls.push_back("all"); }
};

// Wires a container to a real parser and to recording doubles for the rest. The log is declared
// before the analytics double that keeps a reference to it, and the simulated host before the
// graph that needs its anchor. The raw pointers at the end are filled by Create and own nothing.
struct Container : ::testing::Test {
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  ConfigurationParser parser{home / "cache", [] { return false; }};
  ScriptedSynchronizer synchronizer;
  RecordingLoader loader;
  RecordingUnloader unloader;
  std::vector<std::string> log;
  testing::RecordingAnalytics analytics{log};
  testing::FakeGraph graph{*sim.anchor};
  ApplicationData application;
  testing::RecordingActions* actions = nullptr;
  PageContainerRoot* root = nullptr;
  PageContainer* container = nullptr;

  Container() {
    sim.host.SetScreen({1080, 1920, 160, 0, 0, 1080, 1920});
    host::io::SetNetworkReachable(false);  // the fixture's remote videos fail at once
    synchronizer.parser = &parser;
  }
  // Reachability is set through a free function and not on the fixture, so leaving it off would
  // carry over into tests that run later in the same process.
  ~Container() override { host::io::SetNetworkReachable(true); }
  static std::string Archive() { return rondix::test::ArchiveOf(rondix::test::FullConfigurationFolder()).Bytes(); }

  // With an empty uuid the container is found through the placement, which leads to pc-steps in
  // the full configuration; a given uuid names it directly. Creating does not put the loader up:
  // the tests call CheckSynchronizationState for that.
  void Create(std::string uuid = "") {
    auto& node = sim.anchor->GetNode().AddChild("Container");
    root = &node.AddComponent<PageContainerRoot>();
    PageContainer::Collaborators c;
    c.configurationParser = &parser;
    c.synchronizer = &synchronizer;
    c.pageContainerUnloader = &unloader;
    c.analyticsSender = &analytics;
    c.loader = &loader;
    c.routineHolder = sim.anchor;
    // The plain pointer is taken before ownership leaves with the return value, so it is good only
    // as long as the receiver keeps the manager alive.
    c.makeActionsManager = [this](PageContainer&) {
      auto made = std::make_unique<testing::RecordingActions>();
      actions = made.get();
      return made;
    };
    container =
        &root->Setup(std::move(uuid), 100, true, std::move(c), graph, application,
                     PlacementData("RDX#app_launch#onboarding", {}, "attempt-1"), NavigationFlow("pack", "graph"));
  }
};

TEST_F(Container, WaitsForTheConfigurationThenShowsThePlacementsFirstScreen) {
  synchronizer.archive = Archive();
  Create();
  container->CheckSynchronizationState();
  // No simulated time has passed yet: the loader goes up and the run begins within the call
  // itself.
  EXPECT_EQ(loader.states, std::vector<LoaderState>{LoaderState::Loading});
  EXPECT_EQ(synchronizer.runs, 1);
  // The scripted run takes one second, so this leaves half a second for the container to notice
  // the end and build its pages.
  sim.RunFor(1.5);
  EXPECT_EQ(loader.states.back(), LoaderState::Hidden);
  ASSERT_TRUE(container->Shown());
  EXPECT_EQ(container->Uuid(), "pc-steps");
  EXPECT_EQ(container->PageCount(), 2);
  EXPECT_EQ(root->SortingOrder(), 100);
  // The test has set no state so far, so these starting values come from the configuration.
  EXPECT_EQ(container->ContextualStates(), (OrderedStringMap{{"plan", "free"}, {"seen_intro", "false"}}));
  EXPECT_NE(std::ranges::find(log, "page changed 0/2 >p-step1"), log.end());
  EXPECT_TRUE(unloader.calls.empty());

  container->HandleContextualStateChange("plan", "pro");
  // A key the configuration does not declare is dropped: the map keeps its two entries and only
  // plan has changed.
  container->HandleContextualStateChange("undeclared", "x");
  EXPECT_EQ(container->ContextualStates(), (OrderedStringMap{{"plan", "pro"}, {"seen_intro", "false"}}));

  // Covered by another container, then shown again.
  log.clear();
  container->OnViewWillHide();
  // A covered container must not react to the finger, so scrolling is held back until it is shown
  // again.
  EXPECT_TRUE(container->GetScrollView()->inhibitScroll);
  container->OnViewWillShow();
  EXPECT_FALSE(container->GetScrollView()->inhibitScroll);
  EXPECT_EQ(log.front(), "container dismissed");

  // Closed from its own screen while its animations and downloads are under way.
  ASSERT_TRUE(container->GetScrollView()->ScrollToNextSlide());
  // One frame gets the move to the next slide going, so that Destroy hits it halfway.
  sim.Frame();
  container->Destroy();
  // Gives routines that were still waiting a second in which to wake up; one that touched the
  // destroyed container would show itself here.
  sim.RunFor(1);
  EXPECT_EQ(sim.anchor->GetNode().ChildCount(), 0u);
}

TEST_F(Container, AFailedSynchronisationOffersRetryAndCancel) {
  // No archive is set, so the run ends with nothing unpacked and the container finds no
  // configuration.
  Create();
  container->CheckSynchronizationState();
  sim.RunFor(1.5);
  EXPECT_EQ(loader.states, (std::vector<LoaderState>{LoaderState::Loading, LoaderState::Retry}));
  EXPECT_EQ(log, std::vector<std::string>{"placement failed"});
  // The retry is handled inside Raise: the report, the second run and the Loading state are all
  // there before the clock moves.
  loader.retry.Raise();
  EXPECT_EQ(log.back(), "retry clicked");
  EXPECT_EQ(synchronizer.runs, 2);
  EXPECT_EQ(loader.states.back(), LoaderState::Loading);
  // The second run is still in its one-second wait, so cancelling has to work in the middle of a
  // synchronisation. It closes every container, not just this one.
  loader.cancel.Raise();
  EXPECT_EQ(loader.states.back(), LoaderState::Hidden);
  EXPECT_EQ(unloader.calls, std::vector<std::string>{"all"});
}

// The test configuration with its first screen's file replaced.
std::string ArchiveWithSteps(const std::string& steps) {
  const auto folder = rondix::test::FullConfigurationFolder();
  rondix::test::ZipBuilder zip;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto name = entry.path().lexically_relative(folder).generic_string();
    // The original steps file is left out so that the archive does not hold two entries of the
    // same name. Directories are skipped because the entry names carry their own paths.
    if (entry.is_regular_file() && name != "containers/steps.json") zip.Add(name, rondix::test::ReadText(entry));
  }
  zip.Add("containers/steps.json", steps);
  return zip.Bytes();
}

TEST_F(Container, OneThatCannotBeShownClosesSoTheUserIsNotStuck) {
  // Four ways to end up without a page: an unknown container, a file that is not JSON, a page
  // whose file is absent, and an empty list of steps.
  const std::pair<const char*, std::string> cases[] = {
      {"pc-missing", Archive()},  // no file describes it
      {"pc-steps", ArchiveWithSteps("{ not json")},
      {"pc-steps", ArchiveWithSteps(R"({"uuid": "pc-steps", "step_by_step_pages": [
          {"moving_page_filename": "pages/absent.json", "moving_page_uuid": "p-absent"}]})")},
      {"pc-steps", ArchiveWithSteps(R"({"uuid": "pc-steps", "step_by_step_pages": []})")},
  };
  for (const auto& [uuid, archive] : cases) {
    // The archive is unpacked by hand, so the configuration is there before the container asks and
    // the outcome can be checked without running the clock.
    parser.UnzipRawDownload(archive);
    // The unloader is shared by all the cases; without this the second one would find two calls.
    unloader.calls.clear();
    Create(uuid);
    container->CheckSynchronizationState();
    EXPECT_EQ(container->PageCount(), 0) << uuid;
    EXPECT_EQ(unloader.calls, std::vector<std::string>{"last"}) << uuid;
  }
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens::Containers
