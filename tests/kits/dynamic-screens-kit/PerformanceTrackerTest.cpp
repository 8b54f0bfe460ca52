/*
 * Runs the tracker against a local HTTP server and a simulated clock, and checks the JSON it posts
 * for configuration synchronisations and for remote assets. Each try returns an attempt id, which
 * the matching success or failure call hands back; the tests use the same id to pair the events.
 * The server's handler stores every request under a mutex, and the tests wait for a number of
 * posts before looking at them. Elapsed times come from the simulated clock, so they can be
 * compared exactly.
 */
#include "kits/dynamic-screens-kit/tracking/PerformanceTracker.h"

#include "host/core/Errors.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace QUV::Kit::DynamicScreens::PerformanceTracking {
namespace {

using Error = IPerformanceTracker::SynchronizationError;

// Posts run side by side and may arrive in any order.
nlohmann::ordered_json Find(const std::vector<nlohmann::ordered_json>& events, const std::string& attempt,
                            const char* type) {
  for (const auto& e : events) {
    if (e["attempt_id"] == attempt && e["event_type"] == type) return e;
  }
  // Records the failure without stopping the test; the empty object only gives the caller
  // something to return to.
  ADD_FAILURE() << type << " of " << attempt;
  return nlohmann::ordered_json::object();
}

struct TrackerFixture : ::testing::Test {
  // Declared ahead of the tracker, whose constructor takes this server's addresses. Parser and
  // data come before it for the same reason: it is given pointers to them.
  rondix::test::LoopbackServer server;
  rondix::test::SimulatedHost sim;
  rondix::test::TempDir cache;
  // Guards the posts, which the server's handler adds while the test is reading or waiting.
  std::mutex mutex;
  std::vector<std::tuple<std::string, std::string, std::string>> posted;  // path, token, body
  ConfigurationParser parser{cache.Path(), [] { return false; }};
  ApplicationData data{
      "token-9", AppManifest({AppPlacement("RDX#app_launch#onboarding", {"orientation_portrait"})}, {"cross"},
                             Orientation::Portrait, {}, "install-9", BaseKit::Devices::DeviceTarget::Android, "fr-FR",
                             "1.0.0", "android_18_9")};
  // With the last argument false the tracker uses the first pair of addresses. The second pair
  // lies under .invalid, a reserved domain that does not resolve, so a post sent there would not
  // arrive and Posted would run into its limit.
  PerformanceTracker tracker{&parser,
                             &data,
                             "4.2",
                             "token-9",
                             {server.Url(), server.Url("/assets")},
                             {"http://dev.invalid", "http://dev.invalid"},
                             false};

  TrackerFixture() {
    const auto keep = [this](const httplib::Request& request, httplib::Response&) {
      std::lock_guard lock(mutex);
      posted.emplace_back(request.path, request.get_header_value("X-APP-TOKEN"), request.body);
    };
    // Synchronisation events go to a path under the first address, asset events to one under the
    // second. Both are kept in the same list.
    server.server.Post("/performance-tracking", keep);
    server.server.Post("/assets/event", keep);
  }

  // The one object of each posted array, once `count` posts arrived, in the order they arrived.
  std::vector<nlohmann::ordered_json> Posted(size_t count) {
    // A timeout is noted but does not end the test, so callers check the size before they index
    // the result.
    EXPECT_TRUE(sim.RunUntil(
        [&] {
          std::lock_guard lock(mutex);
          return posted.size() >= count;
        },
        5));
    // The wait released its lock, so it is taken again for the copy. By now there may be more
    // posts than were asked for, and all of them are returned.
    std::lock_guard lock(mutex);
    std::vector<nlohmann::ordered_json> objects;
    for (const auto& [path, token, body] : posted) {
      EXPECT_EQ(token, "token-9");
      const auto array = nlohmann::ordered_json::parse(body);
      EXPECT_EQ(array.size(), 1u);
      objects.push_back(array.at(0));
    }
    return objects;
  }
};

TEST_F(TrackerFixture, ASynchronisationPostsItsStartAndItsEnd) {
  const std::string attempt = tracker.SendSynchronizationTry();
  tracker.SendSynchronizationFailure(attempt, Error::FetchFailed, "");  // same millisecond
  const std::string second = tracker.SendSynchronizationTry();
  // Only the second attempt sees time pass: 0.4 s, reported below as 400.
  sim.clock->Advance(0.4);
  tracker.SendSynchronizationSuccess(second);

  const auto events = Posted(4);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(std::get<0>(posted[0]), "/performance-tracking");
  const auto started = Find(events, attempt, "ds3_configuration_loading_started");
  std::vector<std::string> keys;
  // The ordered JSON type keeps keys as they stand in the body, so this fixes their order as well
  // as their names.
  for (const auto& [key, value] : started.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"installation_id", "ds_sdk_version", "application_version", "attempt_id",
                                            "local_time", "event_type", "format_version", "details"}));
  EXPECT_EQ(started["format_version"], 1);
  EXPECT_EQ(started["installation_id"], "install-9");
  EXPECT_NE(attempt, second);

  // The details are a string that itself holds JSON, so they have to be parsed a second time.
  const auto failed = nlohmann::ordered_json::parse(
      Find(events, attempt, "ds3_configuration_loading_failed")["details"].get<std::string>());
  EXPECT_EQ(failed["error_type"], "fetch_failed");
  EXPECT_EQ(failed["error_reason"], "");
  // The attempt failed at the very time it began; the key is then left out instead of being sent
  // as 0.
  EXPECT_FALSE(failed.contains("elapsed_time"));
  // The fixture lists this requirement once for the placement, and the report carries it twice.
  EXPECT_EQ(failed["placement_key_to_requirements"]["RDX#app_launch#onboarding"],
            nlohmann::json({"orientation_portrait", "orientation_portrait"}));
  EXPECT_EQ(failed["locale"], "fr-FR");

  const auto succeeded = nlohmann::ordered_json::parse(
      Find(events, second, "ds3_configuration_loading_succeeded")["details"].get<std::string>());
  EXPECT_EQ(succeeded["elapsed_time"], 400);
  EXPECT_FALSE(succeeded.contains("error_type"));
}

TEST_F(TrackerFixture, AssetAttemptsAreMeasuredApartAndReasonsStayJson) {
  // The events name the configuration in use, cfg-full-7, which the tracker gets from the parser;
  // hence the unpacking first.
  parser.UnzipRawDownload(rondix::test::ArchiveOf(rondix::test::FullConfigurationFolder()).Bytes());
  const std::string url = "https://img.example/hero@3.png";
  const std::string a = tracker.SendDistantAssetLoadTry(url, "pc-steps");
  sim.clock->Advance(0.1);
  // Same address and same container as the first, so only the attempt id keeps the two
  // measurements apart. Both end at 0.3 s: the first began at 0 and took 300 ms, the second began
  // at 0.1 s and took 200.
  const std::string b = tracker.SendDistantAssetLoadTry(url, "pc-steps");
  sim.clock->Advance(0.2);
  tracker.SendDistantAssetLoadSuccess(url, "pc-steps", a);
  // The quotes and the line break must survive being escaped twice, once in the details and once
  // in the event around them.
  tracker.SendDistantAssetLoadFail(url, "404 \"not\nfound\"", "pc-steps", b);

  const auto events = Posted(4);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(std::get<0>(posted[0]), "/assets/event");
  const auto find = [&](const std::string& attempt, const char* type) { return Find(events, attempt, type); };
  const auto started = find(a, "distant_asset_loading_started");
  EXPECT_FALSE(started.contains("details"));
  EXPECT_EQ(started["format_version"], 3);
  EXPECT_EQ(started["loader_implementation_name"], "ui-kit");
  EXPECT_EQ(started["loader_implementation_version"], "4.2");
  EXPECT_EQ(started["dynamic_configuration_id"], "cfg-full-7");
  EXPECT_EQ(nlohmann::json::parse(find(a, "distant_asset_loading_succeeded")["details"].get<std::string>()),
            nlohmann::json({{"elapsed_time", 300}}));
  const auto failed = nlohmann::json::parse(find(b, "distant_asset_loading_failed")["details"].get<std::string>());
  EXPECT_EQ(failed["elapsed_time"], 200);
  EXPECT_EQ(failed["error_reason"], "404 \"not\nfound\"");
}

TEST_F(TrackerFixture, AnAttemptEndsOnce) {
  const std::string attempt = tracker.SendSynchronizationTry();
  tracker.SendSynchronizationSuccess(attempt);
  // The first ending uses the attempt up. A second ending and an id that was never handed out are
  // both refused with the same exception.
  EXPECT_THROW(tracker.SendSynchronizationSuccess(attempt), host::InvalidOperation);
  EXPECT_THROW(tracker.SendDistantAssetLoadFail("u", "r", "pc", "never"), host::InvalidOperation);
  EXPECT_EQ(Posted(2).size(), 2u);
  // Leaves time for a stray post from one of the refused calls to arrive; the count must still be
  // two.
  sim.RunFor(0.2);
  // Taken only now because Posted locks the same mutex itself, and a std::mutex must not be locked
  // twice by one thread.
  std::lock_guard lock(mutex);
  EXPECT_EQ(posted.size(), 2u);
}

TEST_F(TrackerFixture, LocalTimeIsTheZonesWallClock) {
  const char* before = std::getenv("TZ");
  // Copied because setenv may make the pointer from getenv invalid.
  const std::string saved = before ? before : "";
  // POSIX zone strings count westwards, so JST-9 is nine hours ahead of UTC. The new value is
  // picked up by tzset.
  setenv("TZ", "JST-9", 1);
  tzset();
  tracker.SendSynchronizationTry();
  const auto events = Posted(1);
  // The zone is put back before the first assertion that can leave the test, so a failure does not
  // pass it on to later tests.
  before ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  tzset();
  ASSERT_EQ(events.size(), 1u);
  // The event carries seconds and the clock milliseconds, hence the division. The difference is
  // the zone's offset, 32400 seconds.
  EXPECT_EQ(events[0]["local_time"].get<int64_t>() - sim.clock->WallMillis() / 1000, 9 * 3600);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens::PerformanceTracking
