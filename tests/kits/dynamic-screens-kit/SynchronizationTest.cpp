/*
 * Runs the configuration synchronisation end to end on a simulated host, with a loopback HTTP
 * server in the place of the real one. A test chooses what the server answers, then drives frames
 * through Initialize or Synchronize until the work ends. It then compares four traces of the
 * outcome: the requests received, the tracker's calls, the archive and unpacked folder on disk,
 * and the stored synchronisation time. The handler and the test body share the answer and the
 * request log through one mutex. The last two tests need no server: they check how a manifest is
 * put together and how the time-out is chosen.
 */
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Preferences.h"
#include "host/sdk/SignIn.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/config/ConfigurationReader.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"
#include "kits/dynamic-screens-kit/sync/DynamicScreenSdkInitializer.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

namespace QUV::Kit::DynamicScreens {
namespace {

namespace fs = std::filesystem;
using Error = PerformanceTracking::IPerformanceTracker::SynchronizationError;
using rondix::test::ArchiveOf;
using rondix::test::FullConfigurationFolder;
using rondix::test::ReadText;
using rondix::test::ZipBuilder;

// Logs synchronisation calls as short strings, so one vector comparison checks kind, order and
// attempt id together. The asset-load methods log nothing.
struct RecordingTracker final : PerformanceTracking::IPerformanceTracker {
  std::vector<std::string> calls;
  std::string SendSynchronizationTry() override {
    calls.push_back("try");
    // The id is the log's length after the push, not a count of tries. On an empty log it is
    // "attempt-1"; after "try" and "success" the next try would be "attempt-3". Tests that expect
    // "attempt-1" later on therefore clear the log first.
    return "attempt-" + std::to_string(calls.size());
  }
  void SendSynchronizationSuccess(const std::string& id) override { calls.push_back("success " + id); }
  void SendSynchronizationFailure(const std::string& id, SynchronizationError error, const std::string&) override {
    // Every error other than FetchFailed is logged as decoding_failed, and the message text is
    // dropped.
    calls.push_back((error == Error::FetchFailed ? "fetch_failed " : "decoding_failed ") + id);
  }
  std::string SendDistantAssetLoadTry(const std::string&, const std::string&) override { return {}; }
  void SendDistantAssetLoadSuccess(const std::string&, const std::string&, const std::string&) override {}
  void SendDistantAssetLoadFail(const std::string&, const std::string&, const std::string&,
                                const std::string&) override {}
};

// Members are built in declaration order, and later ones take addresses or values from earlier
// ones: settings reads the server's URL, the synchronizer points at the parser and preferences,
// and the initializer points at both. Keep that order when adding or moving a member.
struct SyncFixture : ::testing::Test {
  rondix::test::LoopbackServer server;  // outlives the host, whose connections it would wait for
  rondix::test::SimulatedHost sim;
  rondix::test::TempDir home;
  // Held by the handler while it reads the answer, status and hang, and while it appends to
  // received.
  std::mutex mutex;
  std::string answer = ArchiveOf(FullConfigurationFolder()).Bytes();
  int status = 200;
  bool hang = false;
  std::vector<std::pair<std::string, std::string>> received;  // token, body

  host::io::Preferences preferences{home / "prefs.json"};
  ConfigurationParser parser{home / "cache", [] { return false; }};
  // The archive is kept under data while the parser unpacks under cache, so one can be lost
  // without the other.
  DownloaderSettings settings{server.Url(), 15, home / "data/DynamicView3.dat"};
  DynamicConfigurationSynchronizer synchronizer{&parser, &preferences, settings};
  RecordingTracker tracker;
  std::unique_ptr<BaseKit::Devices::DeviceManager> device = BaseKit::Devices::DeviceModule::ProvideDeviceManager();
  InitializationFlagHolder flag;
  DynamicScreenSdkInitializer initializer{sim.anchor, &parser, &synchronizer, &flag, device.get(), settings.cacheFile};
  ApplicationData applicationData;

  SyncFixture() {
    synchronizer.SetAnalyticsModuleReference(&tracker);
    server.server.Post("/dynamic-configuration", [this](const httplib::Request& request, httplib::Response& response) {
      bool stall = false;
      {
        std::lock_guard lock(mutex);
        received.emplace_back(request.get_header_value("X-APP-TOKEN"), request.body);
        // Copied under the lock so that the stall itself happens after the lock is released.
        // Stalling with the mutex held would block Set and Requests for just as long.
        stall = hang;
        response.status = status;
        response.set_content(answer, "application/zip");
      }
      if (stall) server.Hang();
    });
  }

  // Applies to requests handled from now on. Leaving out the code also puts a status set earlier
  // back to 200.
  void Set(std::string bytes, int code = 200) {
    std::lock_guard lock(mutex);
    answer = std::move(bytes);
    status = code;
  }
  size_t Requests() {
    std::lock_guard lock(mutex);
    return received.size();
  }

  // Initialises the kit as the app does and runs frames until it reports.
  int Initialize(std::vector<std::string> capabilities = {"embedded_ui_element_id_onboarding_cross"}) {
    // Returned so that tests can check that completion is reported exactly once, rather than
    // merely at least once.
    int completions = 0;
    initializer.Initialize({AppPlacement("RDX#app_launch#onboarding", {"orientation_portrait"})},
                           std::move(capabilities), "token-1", Orientation::Portrait, {}, "install-1", &applicationData,
                           [&] { ++completions; });
    EXPECT_TRUE(sim.RunUntil([&] { return flag.Initialized(); }, 40));
    // Runs a little longer after the flag is set, so that a second, unwanted completion would
    // still be counted.
    sim.RunFor(0.1);
    return completions;
  }
  // Runs the synchronizer directly, without the initializer's own decision on whether to
  // synchronise. The wait is on IsSynchronizing, so it ends after a failure as well as after a
  // success.
  void Synchronize() {
    sim.anchor->StartRoutine(synchronizer.Synchronize(&applicationData));
    const bool done = sim.RunUntil([&] { return !synchronizer.IsSynchronizing(); }, 40);
    EXPECT_TRUE(done);
  }
  fs::path Unpacked() const { return home / "cache/ds3_data"; }
};

TEST_F(SyncFixture, FreshOfflineStartCompletesOnceWithAFetchFailure) {
  host::io::SetNetworkReachable(false);
  EXPECT_EQ(Initialize(), 1);
  // The switch is not a fixture member, so it is turned back by hand.
  host::io::SetNetworkReachable(true);
  // The failure is reported without the server ever being asked, yet the attempt still gets its
  // "try" and its failure.
  EXPECT_EQ(Requests(), 0u);
  EXPECT_EQ(tracker.calls, (std::vector<std::string>{"try", "fetch_failed attempt-1"}));
  EXPECT_FALSE(parser.IsConfigurationLoaded());
  // A failed attempt stores no time, so it cannot pass for a recent synchronisation.
  EXPECT_FALSE(preferences.HasKey(DynamicConfigurationSynchronizer::LastSynchTimeKey));
}

TEST_F(SyncFixture, EachInitialisationStartsTheSocialSdkOrReportsAnActivationToIt) {
  auto& sdk = host::sdk::SocialSignIn::Get();
  sdk.Script(true, {});
  Initialize();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.Activations(), 1);
  // The second run finds the SDK already initialised and must still add exactly one activation.
  Initialize();
  EXPECT_EQ(sdk.Activations(), 2);
}

TEST_F(SyncFixture, SuccessSendsTheManifestAndKeepsArchiveFolderAndTime) {
  EXPECT_EQ(Initialize(), 1);
  // Stops here if nothing arrived, because the next lines read received[0].
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(received[0].first, "token-1");
  // ordered_json keeps the keys in the order they were sent. Plain nlohmann::json would sort them
  // and hide a change in the manifest's order.
  const auto body = nlohmann::ordered_json::parse(received[0].second);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"app_version", "ds_sdk_version", "placement_key_to_requirements", "capabilities",
                                      "installation_id", "locale", "qualifier_screen_size_category"}));
  EXPECT_EQ(body["ds_sdk_version"], "3.1.54");
  // The requirement appears twice because the placement brings one and Orientation::Portrait adds
  // another; the two are joined without removing duplicates.
  EXPECT_EQ(body["placement_key_to_requirements"]["RDX#app_launch#onboarding"],
            nlohmann::json({"orientation_portrait", "orientation_portrait"}));
  // The kit appends its own capability after those the app passed in.
  EXPECT_EQ(body["capabilities"], nlohmann::json({"embedded_ui_element_id_onboarding_cross", "rondix_pages_v1"}));
  EXPECT_EQ(body["installation_id"], "install-1");

  EXPECT_EQ(tracker.calls, (std::vector<std::string>{"try", "success attempt-1"}));
  // The archive is kept byte for byte as received, not packed again from the unpacked folder.
  EXPECT_EQ(ReadText(settings.cacheFile), answer);
  EXPECT_TRUE(fs::exists(Unpacked() / "pages/step1.json"));
  EXPECT_TRUE(preferences.HasKey(DynamicConfigurationSynchronizer::LastSynchTimeKey));
}

// A root naming one horizontal container of `steps` steps.
std::string ManyStepsArchive(size_t steps) {
  // Each step after the first is preceded by a comma. The steps all name the same p.json but have
  // their own uuid, p0, p1 and so on, so a single page file serves any number of steps.
  std::string list;
  for (size_t i = 0; i < steps; ++i)
    list += std::string(i ? "," : "") + R"({"moving_page_filename": "p.json", "moving_page_uuid": "p)" +
            std::to_string(i) + "\"}";
  return ZipBuilder()
      .Add("ds3_dynamic_configuration.json", R"({"page_containers": [{"uuid": "c", "filename": "c.json"}]})")
      .Add("c.json", R"({"uuid": "c", "step_by_step_pages": [)" + list + "]}")
      .Add("p.json", R"({"viewID": "p", "views": []})")
      .Bytes();
}

// The accepted side of the limit; the failure cases below include an archive with one step more.
TEST_F(SyncFixture, AContainerOfAsManyStepsAsAllowedIsKept) {
  ASSERT_EQ(Initialize(), 1);
  Set(ManyStepsArchive(MaxStepsPerContainer));
  Synchronize();
  // The replaced cache file is the sign of acceptance. The comparison needs ManyStepsArchive to
  // give identical bytes on every call with the same count.
  EXPECT_EQ(ReadText(settings.cacheFile), ManyStepsArchive(MaxStepsPerContainer));
}

TEST_F(SyncFixture, FailedOrUndecodableAnswersLeaveBothGoodCopies) {
  ASSERT_EQ(Initialize(), 1);
  // Copied because Set overwrites answer in every round.
  const std::string good = answer;
  const std::string stamp = preferences.GetString(DynamicConfigurationSynchronizer::LastSynchTimeKey);
  // The 500 is reported as a failed fetch whatever its body; the other cases arrive with 200 and
  // fail later. Cutting 40 bytes off the end removes the zip's closing directory record, which
  // sits at the tail of the file. The last case goes one step over the allowed number.
  const struct {
    std::string bytes;
    int status;
    const char* reported;
  } cases[] = {
      {"server is down", 500, "fetch_failed"},
      {"garbage, not a zip", 200, "decoding_failed"},
      {good.substr(0, good.size() - 40), 200, "decoding_failed"},
      {ZipBuilder().Add("ds3_dynamic_configuration.json", "{}").Add("../../evil", "x").Bytes(), 200, "decoding_failed"},
      // Unpacks, but could not be shown: kept, it would fail every start again.
      {ZipBuilder().Add("ds3_dynamic_configuration.json", R"({"uuid": "cut short", )").Bytes(), 200, "decoding_failed"},
      {ManyStepsArchive(MaxStepsPerContainer + 1), 200, "decoding_failed"},
  };
  for (const auto& c : cases) {
    Set(c.bytes, c.status);
    // Gives each case a log of its own, so the size check below means one try and one outcome.
    tracker.calls.clear();
    Synchronize();
    ASSERT_EQ(tracker.calls.size(), 2u);
    // Keeps the text before the first space: "decoding_failed attempt-1" becomes
    // "decoding_failed".
    EXPECT_EQ(tracker.calls[1].substr(0, tracker.calls[1].find(' ')), c.reported);
    EXPECT_EQ(ReadText(settings.cacheFile), good);
    EXPECT_TRUE(fs::exists(Unpacked() / "pages/step1.json"));
    EXPECT_EQ(parser.ParseDynamicConfiguration()->uuid, "cfg-full-7");
    // The time of the last success must survive; moving it on a failure would postpone the next
    // synchronisation by the full interval.
    EXPECT_EQ(preferences.GetString(DynamicConfigurationSynchronizer::LastSynchTimeKey), stamp);
  }
  // From cache/ds3_data, the entry "../../evil" would land exactly here, directly under home.
  EXPECT_FALSE(fs::exists(home / "evil"));
}

TEST_F(SyncFixture, SynchronisesAgainOnlyAfterTwelveHours) {
  ASSERT_EQ(Initialize(), 1);
  EXPECT_FALSE(synchronizer.NeedToSynchronize());
  // 12 x 3600 - 60 is 43,140 seconds, one minute short of the interval. The next step brings the
  // total to 43,200, when a synchronisation is due.
  sim.clock->Advance(12 * 3600 - 60);
  EXPECT_FALSE(synchronizer.NeedToSynchronize());
  sim.clock->Advance(60);
  EXPECT_TRUE(synchronizer.NeedToSynchronize());

  // A stored time that cannot be read counts as due; otherwise a damaged preference could block
  // synchronisation for good.
  preferences.SetString(DynamicConfigurationSynchronizer::LastSynchTimeKey, "not a date");
  EXPECT_TRUE(synchronizer.NeedToSynchronize());
}

TEST_F(SyncFixture, AnIncompatibleConfigurationIsDiscardedAndFetchedAgain) {
  ASSERT_EQ(Initialize(), 1);
  // The full configuration's graphs require the cross; an app that lacks it cannot use them.
  const auto manifest = AppManifest({AppPlacement("p")}, {}, Orientation::Portrait, {}, "i",
                                    BaseKit::Devices::DeviceTarget::Android, "en-US", "1", "android_18_9");
  // This is more than a query: when it answers true here, it has also unloaded the configuration,
  // as the next line shows.
  EXPECT_TRUE(synchronizer.ShouldForceSynchronization(manifest));
  EXPECT_FALSE(parser.IsConfigurationLoaded());

  Set(ZipBuilder().Add("ds3_dynamic_configuration.json", R"({"navigation_graphs":[{"uuid":"g"}]})").Bytes());
  EXPECT_EQ(Initialize(), 1);
  // The first request came from the first Initialize. The second shows that the missing
  // configuration outweighs the recent time stamp.
  EXPECT_EQ(Requests(), 2u) << "discarded although synchronised minutes ago";
  EXPECT_TRUE(parser.IsConfigurationLoaded());
  EXPECT_TRUE(synchronizer.ShouldForceSynchronization(manifest)) << "graphs with no capabilities";
}

TEST_F(SyncFixture, AnOfflineStartFallsBackToTheKeptArchive) {
  ASSERT_EQ(Initialize(), 1);
  parser.InvalidateCache();  // the system emptied the cache
  host::io::SetNetworkReachable(false);
  EXPECT_EQ(Initialize(), 1);
  host::io::SetNetworkReachable(true);
  // With the network off and the unpacked folder gone, the archive in the data folder is the only
  // source left for this configuration.
  EXPECT_TRUE(initializer.CachedConfigurationLoaded());
  EXPECT_EQ(parser.ParseDynamicConfiguration()->uuid, "cfg-full-7");

  // A kept archive that no longer unpacks, or whose root does not read, leaves the kit without configuration,
  // still initialised, and is not kept to fail the next start too.
  for (const std::string& kept :
       {std::string("damaged"), ZipBuilder().Add("ds3_dynamic_configuration.json", "[1, 2").Bytes()}) {
    // Clears the unpacked copy first; while it existed, the damaged archive would not be needed.
    // The write below also recreates the file that the previous round saw deleted.
    parser.InvalidateCache();
    host::io::WriteFileAtomic(settings.cacheFile, kept);
    host::io::SetNetworkReachable(false);
    EXPECT_EQ(Initialize(), 1);
    host::io::SetNetworkReachable(true);
    EXPECT_FALSE(parser.IsConfigurationLoaded());
    EXPECT_FALSE(fs::exists(settings.cacheFile));
  }
}

TEST_F(SyncFixture, NoAnswerWithinTheTimeOutIsAFetchFailureAndKeepsWhatWasLoaded) {
  ASSERT_EQ(Initialize(), 1);
  {
    std::lock_guard lock(mutex);
    hang = true;
  }
  // A second synchronizer with a time-out of 1 second, sharing the parser, preferences and cache
  // file, so any harm it did would show in the fixture's own state.
  DynamicConfigurationSynchronizer quick{&parser, &preferences, {server.Url(), 1, settings.cacheFile}};
  quick.SetAnalyticsModuleReference(&tracker);
  tracker.calls.clear();
  const double start = sim.clock->Seconds();
  sim.anchor->StartRoutine(quick.Synchronize(&applicationData));
  ASSERT_TRUE(sim.RunUntil([&] { return !quick.IsSynchronizing(); }, 10));
  // Guards against failing early for another reason: the attempt must have lasted the whole
  // time-out on the simulated clock.
  EXPECT_GE(sim.clock->Seconds() - start, 1.0);
  EXPECT_EQ(tracker.calls, (std::vector<std::string>{"try", "fetch_failed attempt-1"}));
  EXPECT_EQ(parser.ParseDynamicConfiguration()->uuid, "cfg-full-7");
  // Lets go of the handler that was held by hang.
  server.Release();
}

TEST_F(SyncFixture, ATimeOutChosenAfterTheKitWasMadeHoldsForItsNextSynchronisation) {
  ASSERT_EQ(Initialize(), 1);
  {
    std::lock_guard lock(mutex);
    hang = true;
  }
  DynamicConfigurationDownloader::OverrideSynchronizationTimeout(1);  // the synchroniser was made with 15 s
  const double start = sim.clock->Seconds();
  sim.anchor->StartRoutine(synchronizer.Synchronize(&applicationData));
  // Had the 15 seconds from the settings still counted, neither this 5 second wait nor the 3
  // second bound below would hold. The override must therefore be looked up when a synchronisation
  // runs, not when the synchronizer is made.
  EXPECT_TRUE(sim.RunUntil([&] { return !synchronizer.IsSynchronizing(); }, 5));
  EXPECT_LT(sim.clock->Seconds() - start, 3.0);
  server.Release();
}

TEST(AppManifest, PlacementsGetOrientationAndHostRequirements) {
  const AppManifest manifest({AppPlacement("A", {"x"})}, {"c"}, Orientation::Both, {"y"}, "id",
                             BaseKit::Devices::DeviceTarget::Android, "de-DE", "2.0", "android_16_9");
  // The order is the placement's own requirements, then the orientation, then the host's.
  // Orientation::Both expands to portrait followed by landscape.
  EXPECT_EQ(manifest.GetPlacementKeyToRequirements(),
            (RequirementsMap{{"A", {"x", "orientation_portrait", "orientation_landscape", "y"}}}));
  EXPECT_EQ(manifest.GetCapabilities(), (std::vector<std::string>{"c", "rondix_pages_v1"}));
  // Placement keys index the requirements map, so a repeated key is refused instead of one entry
  // replacing the other.
  EXPECT_THROW(AppManifest({AppPlacement("A"), AppPlacement("A")}, {}, Orientation::Portrait, {}, "id",
                           BaseKit::Devices::DeviceTarget::Android, "", "", ""),
               host::ArgumentError);
  // An unsupported device is refused even when there are no placements at all.
  EXPECT_THROW(
      AppManifest({}, {}, Orientation::Portrait, {}, "id", BaseKit::Devices::DeviceTarget::NotSupported, "", "", ""),
      host::ArgumentError);
}

TEST(DynamicConfigurationDownloader, DevelopmentBuildsWaitLongerUnlessTheTimeOutIsChosen) {
  rondix::test::SimulatedHost sim;
  // These two checks hold only while no override is in force, so they come before the call that
  // sets one.
  EXPECT_EQ(DynamicConfigurationDownloader::SynchronizationTimeout(true), 30);
  EXPECT_EQ(DynamicConfigurationDownloader::SynchronizationTimeout(false), 15);
  EXPECT_EQ(DynamicConfigurationDownloader::BaseServerUrl(true, "http://prod", "http://dev"), "http://dev");
  DynamicConfigurationDownloader::OverrideSynchronizationTimeout(5);
  // The override replaces both defaults, for development builds and others alike.
  EXPECT_EQ(DynamicConfigurationDownloader::SynchronizationTimeout(true), 5);
  EXPECT_EQ(DynamicConfigurationDownloader::SynchronizationTimeout(false), 5);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
