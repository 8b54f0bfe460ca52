// The interval between interstitials, the screens' bridges and the sound while an ad is on screen, over the
// real ads manager and the mediation stand-in.
#include "app/ads/AdsAudioRendering.h"
#include "app/ads/AdsBridges.h"
#include "tests/app/ads/AdsWorld.h"

#include <gmock/gmock.h>

using namespace TreskScripts::Ads;
using namespace TreskScripts::Ads::Depreciated;
using rondix::test::AdsWorld;
using TreskScripts::Common::ButtonNavigationEnum;

namespace {

// Runs on a simulated clock, so the 20-second interval can be tested to the hundredth without
// waiting.
struct Ads : testing::Test, AdsWorld {
  // Seconds since the strategy started its interval.
  void AdvanceTo(double seconds) { sim->clock->Advance(seconds - sim->clock->Seconds()); }

  // Asks for an interstitial through the screens' bridge; closes it when one shows.
  // The screen's completion must come before the report of the same request.
  std::optional<bool> AskInterstitial(InterstitialBridgeToAdsManager& bridge, ButtonNavigationEnum source) {
    std::optional<bool> shown;
    // Taken before the request, so that the callback can show that no report was added ahead of
    // it.
    size_t before = Reports("interstitial_displayed").size();
    // The callback refers to the local shown, so it has to run before this method returns; both
    // waits below are there for that.
    bridge.ShowInterstitialIfAppropriate(source, [&, before](bool success) {
      shown = success;
      EXPECT_EQ(Reports("interstitial_displayed").size(), before);
    });
    RunUntil([&] { return shown.has_value() || Sdk().FullscreenAdShowing(); });
    // A refused request completes without an ad. A granted one completes only after the close, so
    // the ad is closed here and the wait goes on.
    if (Sdk().FullscreenAdShowing()) {
      Sdk().CloseFullscreenAd();
      RunUntil([&] { return shown.has_value(); });
    }
    // Stays empty when the callback never came. An empty optional equals neither true nor false,
    // so the callers' comparisons fail in that case.
    return shown;
  }
};

TEST_F(Ads, NoInterstitialWithinTwentySecondsOfStartOrOfTheLastOne) {
  Ready();
  InterstitialBridgeToAdsManager bridge(manager.get(), amplitude.get());
  double start = strategyStart;
  EXPECT_TRUE(RunUntil([&] { return Sdk().LoadRequests(host::sdk::ads::AdFormat::Interstitial) > 0; }));
  // With an ad loaded, a refusal below can only be due to the interval.
  RunFor(1);  // the interstitial has loaded

  // AdvanceTo takes a reading of the clock, hence start plus the interval.
  AdvanceTo(start + 20.0);
  EXPECT_FALSE(strategy->ShouldDisplayInterstitial());  // exactly 20 s is not more than 20 s
  EXPECT_EQ(AskInterstitial(bridge, ButtonNavigationEnum::PadButtonCatalog), false);
  auto refused = Reports("interstitial_displayed");
  // A refusal is reported as well, with displayed set to false.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].properties,
            (host::sdk::ProductAnalytics::Properties{{"from", std::string("PadButtonCatalog")}, {"displayed", false}}));

  // A hundredth of a second past the limit is enough.
  AdvanceTo(start + 20.01);
  EXPECT_EQ(AskInterstitial(bridge, ButtonNavigationEnum::StopAllLoops), true);
  auto reports = Reports("interstitial_displayed");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].properties,
            (host::sdk::ProductAnalytics::Properties{{"from", std::string("StopAllLoops")}, {"displayed", true}}));

  // The interval starts again at the close; a display that fails does not restart it.
  double closed = sim->clock->Seconds();
  RunFor(1);
  EXPECT_EQ(AskInterstitial(bridge, ButtonNavigationEnum::LessonResultNext), false);
  AdvanceTo(closed + 20.5);
  Sdk().FailNextDisplay();
  EXPECT_EQ(AskInterstitial(bridge, ButtonNavigationEnum::LessonResultNext), false);
  // Had the failed display restarted the interval, only about one second would have passed here
  // and the next two checks would fail.
  RunFor(1);
  EXPECT_TRUE(strategy->ShouldDisplayInterstitial());
  EXPECT_EQ(AskInterstitial(bridge, ButtonNavigationEnum::LessonResultNext), true);
}

TEST_F(Ads, AFullscreenAdSilencesTheEngineAndEveryCloseGivesTheSoundBack) {
  // Records each call in order, so a missing, doubled or swapped switch shows up in the
  // comparisons.
  std::vector<bool> rendering;
  AdsAudioRendering sound(manager.get(), [&](bool on) { rendering.push_back(on); });
  Ready();
  InterstitialBridgeToAdsManager interstitials(manager.get(), amplitude.get());
  RewardedBridgeToAdsManager rewards(manager.get(), amplitude.get());
  // Longer than the 20-second interval, so the strategy allows the interstitial.
  RunFor(21);

  bool closed = false;
  interstitials.ShowInterstitialIfAppropriate(ButtonNavigationEnum::PadButtonCatalog, [&](bool) { closed = true; });
  ASSERT_TRUE(RunUntil([&] { return Sdk().FullscreenAdShowing(); }));
  // Silenced exactly once, and not given back while the ad is still open.
  EXPECT_EQ(rendering, (std::vector<bool>{false}));
  Sdk().CloseFullscreenAd();
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  EXPECT_EQ(rendering, (std::vector<bool>{false, true}));

  // A fullscreen ad that fails to show, and a rewarded video closed before its reward, give it back too.
  rendering.clear();
  // The close above restarted the interval, so it has to pass again.
  RunFor(21);
  Sdk().FailNextDisplay();
  closed = false;
  interstitials.ShowInterstitialIfAppropriate(ButtonNavigationEnum::PadButtonCatalog, [&](bool) { closed = true; });
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  std::optional<bool> earned;
  rewards.RequestReward([&](bool r) { earned = r; });
  ASSERT_TRUE(RunUntil([&] { return Sdk().FullscreenAdShowing(); }));
  // Closed as soon as it shows, before the video has run for its reward time.
  Sdk().CloseFullscreenAd();
  ASSERT_TRUE(RunUntil([&] { return earned.has_value(); }));
  EXPECT_FALSE(*earned);
  // Two pairs: the first from the display that failed, the second from the rewarded video.
  EXPECT_EQ(rendering, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Reports("rewarded_video_requested").size(), 1u);
  ASSERT_EQ(Reports("rewarded_closed").size(), 1u);
  EXPECT_EQ(Reports("rewarded_closed")[0].properties,
            (host::sdk::ProductAnalytics::Properties{{"obtained_reward", false}}));

  // A banner plays along with the music.
  rendering.clear();
  BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  ASSERT_TRUE(RunUntil([&] { return !rendering.empty(); }));
  // Only true and never false: the banner does not silence the engine, not even for a moment.
  EXPECT_EQ(rendering, (std::vector<bool>{true}));

  // The pad scene going away while an ad is on screen gives the sound back too.
  std::vector<bool> leavingRendering;
  // An optional, so that it can be destroyed while the ad is open. Its record is declared first
  // because the callback refers to it.
  std::optional<AdsAudioRendering> leaving;
  leaving.emplace(manager.get(), [&](bool on) { leavingRendering.push_back(on); });
  RunFor(21);
  interstitials.ShowInterstitialIfAppropriate(ButtonNavigationEnum::PadButtonCatalog, [](bool) {});
  ASSERT_TRUE(RunUntil([&] { return Sdk().FullscreenAdShowing(); }));
  // Destroying it must itself switch the sound on, as the ad is still open and no close has come.
  leaving.reset();
  EXPECT_EQ(leavingRendering, (std::vector<bool>{false, true}));
  Sdk().CloseFullscreenAd();
  RunFor(1);
}

TEST_F(Ads, ARewardEarnedIsReportedAndANullResultStillRunsTheVideo) {
  Ready();
  RewardedBridgeToAdsManager rewards(manager.get(), amplitude.get());
  std::optional<bool> earned;
  rewards.RequestReward([&](bool r) { earned = r; });
  ASSERT_TRUE(RunUntil([&] { return Sdk().FullscreenAdShowing(); }));
  // Half a second more than the video needs, so the reward is earned before the close.
  RunFor(host::sdk::ads::MediationSdk::RewardedSeconds + 0.5);
  Sdk().CloseFullscreenAd();
  ASSERT_TRUE(RunUntil([&] { return earned.has_value(); }));
  EXPECT_TRUE(*earned);
  EXPECT_FALSE(strategy->ShouldDisplayInterstitial());  // a rewarded video restarts the interval

  // There is no callback to wait for, so the second "rewarded_closed" report shows that the video
  // ran to its end.
  rewards.RequestReward(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Sdk().FullscreenAdShowing(); }));
  Sdk().CloseFullscreenAd();
  ASSERT_TRUE(RunUntil([&] { return Reports("rewarded_closed").size() == 2; }));
  EXPECT_EQ(Reports("rewarded_video_requested").size(), 2u);
}

TEST_F(Ads, WithNoAdsEveryRequestEndsWithNothingShown) {
  // Comes first, so that the objects below are built on the manager of this launch.
  Launch("en-US", {}, true);
  std::vector<bool> rendering;
  AdsAudioRendering sound(manager.get(), [&](bool on) { rendering.push_back(on); });
  Ready();
  // Past the interval, so that the refusal below cannot be put down to it.
  RunFor(21);
  InterstitialBridgeToAdsManager interstitials(manager.get(), amplitude.get());
  BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  // Must be false and not empty: the screen gets its completion even when ads are off, or it would
  // wait forever.
  EXPECT_EQ(AskInterstitial(interstitials, ButtonNavigationEnum::PadButtonCatalog), false);
  // Gives a banner time to appear, so that its absence means something.
  RunFor(2);
  EXPECT_FALSE(Sdk().BannerShowing(AdsConstant::AndroidBannerAdUnit));
  // Whatever happened, the engine was left rendering.
  if (!rendering.empty()) EXPECT_TRUE(rendering.back());
}

TEST(AdsSettings, ThePlacementsAndTheLevelFollowTheBuild) {
  rondix::test::SimulatedHost sim;
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device{"Test", "DE", "de-DE"};
  auto setting = AdsConstant::GetAdsKitSettings(&device, "install-1", "rondix");
  ASSERT_TRUE(setting.adPlacementSetting);
  const auto& list = *setting.adPlacementSetting;
  // Stops here on another size, since the loop below uses the same index for both lists.
  ASSERT_EQ(list.size(), 3u);
  using T = QUVKits::BaseAds::Setting::AdPlacementType;
  // Compared by position, so the order of the placements counts too.
  const std::pair<const char*, T> expected[] = {
      {"RDX_fullscreen", T::Interstitial}, {"RDX_rewarded", T::RewardedVideo}, {"RDX_banner", T::Banner}};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].PlacementName, expected[i].first);
    EXPECT_EQ(list[i].PlacementType, expected[i].second);
    // Both platforms' identifiers must be filled in: exactly 16 lower-case hexadecimal digits, so
    // an empty one fails.
    for (const auto& unit : {list[i].AndroidPlacementId, list[i].IosPlacementId})
      EXPECT_THAT(unit, testing::MatchesRegex("[0-9a-f]{16}"));
  }
  EXPECT_EQ(setting.PublisherSetting->InstallationID, "install-1");
  EXPECT_EQ(setting.PublisherSetting->AppId, "rondix");
  // Worked out from the device, so the test holds for development and release builds alike.
  bool development = device.IsEditor() || device.IsDevelopmentBuild();
  EXPECT_EQ(setting.PublisherSetting->isDevMode, development);
  EXPECT_EQ(setting.PublisherSetting->LogLevel,
            development ? QUVKits::BaseAds::Setting::LogLevel::LOG : QUVKits::BaseAds::Setting::LogLevel::NONE);
  // On Android nothing is asked of the SDK beyond the settings.
  EXPECT_FALSE(host::sdk::ads::MediationSdk::Get().ExtraParameter("disable_b2b_ad_unit_ids"));
  EXPECT_EQ(Tools::AdsUtils::ChooseBannerWidth(true), 728);
  EXPECT_EQ(Tools::AdsUtils::ChooseBannerWidth(false), 320);
}

}  // namespace
