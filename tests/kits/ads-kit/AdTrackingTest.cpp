/*
 * Checks what the ads manager reports while ads load, show, pay and fail, both as JSON posted to
 * the tracking service and as events handed to the analytics observer. Each test owns a fixture,
 * prepares it, calls Ready() and then advances it with RunUntil() or RunFor() until the expected
 * reports are in. Anything that must affect the first loads, such as a queued outcome or a
 * replaced manager, is set before Ready(). The tracking tests read the recorded requests
 * afterwards, while the analytics test counts the fixture's events.
 */
#include "kits/ads-kit/tracking/TrackingValue.h"
#include "tests/kits/ads-kit/AdsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace rondix::test {
namespace {

using nlohmann::json;

// Picks reports by the end of their path, in the order they were received. The slash before the
// type makes it match a whole path segment. A body that is not JSON makes parse throw, which fails
// the test.
std::vector<json> Bodies(const AdsFixture& f, const std::string& eventType) {
  std::vector<json> out;
  for (const auto& r : f.Tracking())
    if (r.path.ends_with("/event/" + eventType)) out.push_back(json::parse(r.body));
  return out;
}

TEST(AdTracking, ReportsReachTheServiceWithTheSpecifiedBodies) {
  AdsFixture f;
  f.Ready();
  ASSERT_TRUE(f.RunUntil([&] { return Bodies(f, "admediation_loaded").size() >= 2; }));
  // Two interstitials shown: two impressions and two paid revenues.
  for (int i = 0; i < 2; ++i) {
    // Round 0 needs one interstitial load request and round 1 needs two, because the ad shown in
    // the first round has to be replaced before the second.
    ASSERT_TRUE(f.RunUntil([&] { return f.manager && f.Sdk().LoadRequests(AdFormat::Interstitial) > i; }));
    // The count above tells that a load was requested, not that it finished; this gives it time
    // to.
    f.RunFor(1);
    bool closed = false;
    f.manager->ForceDisplayInterstitial([&](bool) { closed = true; });
    ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }));
    f.Sdk().CloseFullscreenAd();
    ASSERT_TRUE(f.RunUntil([&] { return closed; }));
  }
  ASSERT_TRUE(f.RunUntil([&] { return Bodies(f, "admediation_paid").size() == 2; }));

  auto requests = f.Tracking();
  for (const auto& r : requests) {
    EXPECT_TRUE(r.path.starts_with("/mediation/max/app/rondix/device-type/android/event/")) << r.path;
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    // Parsing and dumping gives back the same text only if the body had no extra whitespace. The
    // ordered type is needed because plain json sorts its keys and would differ for that reason
    // alone.
    EXPECT_EQ(nlohmann::ordered_json::parse(r.body).dump(), r.body) << "compact JSON";
    EXPECT_EQ(r.status, 200);
  }

  auto impressions = Bodies(f, "admediation_impression");
  ASSERT_EQ(impressions.size(), 2u);
  const json& b = impressions[0];
  EXPECT_TRUE(std::regex_match(b["event_id"].get<std::string>(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  // The id belongs to the single event, not to the session or the ad unit.
  EXPECT_NE(impressions[0]["event_id"], impressions[1]["event_id"]);
  EXPECT_EQ(b["installation_id"], "install-1");
  EXPECT_EQ(b["app_key"], "rondix");
  EXPECT_EQ(b["device_type"], "android");
  EXPECT_EQ(b["event_type"], "admediation_impression");
  EXPECT_EQ(b["ad_type"], "interstitial");
  EXPECT_EQ(b["ad_unit_id"], "inter-unit");
  EXPECT_TRUE(b["network_name"].is_string());
  EXPECT_EQ(b["sdk_version"], "6.1.9");
  EXPECT_EQ(b["format_version"], 1);
  ASSERT_EQ(b["network_responses"].size(), 1u);
  const json& n = b["network_responses"][0];
  EXPECT_EQ(n["ad_load_state"], 1);
  EXPECT_TRUE(n["ad_error"].is_null());
  for (const char* key : {"name", "adapter_class_name", "adapter_version", "sdk_version"})
    EXPECT_TRUE(n["mediated_network"][key].is_string()) << key;
  EXPECT_TRUE(n["credentials"].is_object());

  auto paid = Bodies(f, "admediation_paid");
  EXPECT_TRUE(paid[0]["value"]["revenue"].is_number());
  EXPECT_TRUE(paid[0]["value"]["revenue_precision"].is_string());

  // A set, since the number of loads per type may vary while both types must occur.
  std::set<std::string> types;
  for (auto& l : Bodies(f, "admediation_loaded")) types.insert(l["ad_type"]);
  EXPECT_TRUE(types.contains("reward") && types.contains("interstitial"));
}

TEST(AdTracking, ALoadFailureCarriesTheCallersAdUnitNoNetworkAndTheErrorsWaterfall) {
  AdsFixture f;
  // Queued before Ready() so that the first interstitial load meets it: it fails after 0.75
  // seconds, which the report gives as a latency of 750 milliseconds.
  f.Sdk().QueueLoadOutcome(AdFormat::Interstitial, {false, 0.75});
  f.Ready();
  ASSERT_TRUE(f.RunUntil([&] { return !Bodies(f, "admediation_failed_to_load").empty(); }));
  // Copied, because the vector it comes from is a temporary.
  const json b = Bodies(f, "admediation_failed_to_load").at(0);
  EXPECT_EQ(b["ad_unit_id"], "inter-unit");
  EXPECT_TRUE(b["network_name"].is_null());
  EXPECT_EQ(b["latency"], 750);
  // The failed attempt is listed with state 2 and an error, where the impression above has state 1
  // and a null error.
  EXPECT_EQ(b["network_responses"][0]["ad_load_state"], 2);
  EXPECT_EQ(b["network_responses"][0]["ad_error"]["code"], 204);
}

TEST(AdTracking, ADevelopmentBuildSendsToTheDevelopmentAddress) {
  AdsFixture f;
  auto publisher = std::make_shared<QUVKits::Mediation::Setting::MaxSetting>(setting::LogLevel::NONE, "install-2",
                                                                             "Rondix", "test-sdk-key");
  // Set before the manager is created from this setting below.
  publisher->isDevMode = true;
  auto kit = KitSetting();
  kit.PublisherSetting = publisher;
  f.manager =
      ads::Module::AdsModule().CreateAdsManager(f.device.get(), [](auto&, auto&) {}, kit, &f.strategy, &f.render, 20);
  f.Ready();
  ASSERT_TRUE(f.RunUntil([&] { return !f.server->Received().empty(); }));
  f.RunFor(1);
  // Goes through everything the server received, so a report sent to the production path would
  // fail here. The app is named Rondix in the setting and appears in the path as rondix.
  for (const auto& r : f.server->Received()) {
    EXPECT_TRUE(r.path.starts_with("/dev/mediation/max/app/rondix/device-type/android/event/")) << r.path;
  }
}

TEST(AdAnalytics, PreloadsAndDisplayAttemptsReachTheObserver) {
  AdsFixture f;
  f.Ready();
  // Gives the preloads time to finish, so that a rewarded video is there to display.
  f.RunFor(2);
  std::optional<setting::RewardedResult> result;
  f.manager->DisplayRewardedVideo([&](setting::RewardedResult r) { result = r; });
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }));
  f.Sdk().CloseFullscreenAd();
  ASSERT_TRUE(f.RunUntil([&] { return result.has_value(); }));
  // Events are compared as whole strings, so the order of the keys counts as well as their values.
  const std::string rewarded =
      R"({"quv_placement":"RDX_rewarded","type":"reward","med_id":"max","med_placement":"reward-unit"})";
  const std::string inter =
      R"({"quv_placement":"RDX_fullscreen","type":"interstitial","med_id":"max","med_placement":"inter-unit"})";
  auto count = [&](const std::string& type, const std::string& value) {
    return std::count(f.events.begin(), f.events.end(), std::pair(type, value));
  };
  // The rewarded ad is requested once as a preload and again after being shown; the interstitial
  // is not shown here, so its preload is its one request.
  EXPECT_GE(count("admediation_requested_v2", rewarded), 2);
  EXPECT_EQ(count("admediation_try_to_display_v2", rewarded), 1);
  EXPECT_EQ(count("admediation_requested_v2", inter), 1);
}

}  // namespace
}  // namespace rondix::test
