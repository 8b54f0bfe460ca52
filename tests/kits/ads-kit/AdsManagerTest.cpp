/*
 * Checks the ads manager from the application's side: callbacks, raised events, strategy
 * notifications and the load requests that reach the mediation SDK. A test scripts how loads and
 * displays go, makes its calls, advances simulated time and compares the results. The consent
 * phase started by Ready sets off the preloads, so load counts are read after it. Fullscreen
 * requests raise a displaying event, then a closing event with its outcome, and answer their
 * callback once.
 */
#include "tests/kits/ads-kit/AdsFixture.h"

#include <gtest/gtest.h>

namespace rondix::test {
namespace {

using setting::AdPlacementType;
using setting::RewardedResult;

// What the manager told the application, in order.
struct Recorder {
  // Writes the three events into one log, so that their order relative to each other can be
  // compared. The handlers capture this, so a Recorder must stay where it was built.
  explicit Recorder(ads::Manager::IAdsManager& m)
      : displaying(m.OnAdsDisplaying().Subscribe([this](AdPlacementType t) { log.push_back("show " + Name(t)); })),
        closing(m.OnAdsClosing().Subscribe(
            [this](AdPlacementType t, bool ok) { log.push_back("close " + Name(t) + (ok ? " ok" : " no")); })),
        loader(m.OnVisibilityLoaderChanged().Subscribe(
            [this](bool on) { log.push_back(on ? "loader on" : "loader off"); })) {}
  static std::string Name(AdPlacementType t) {
    return t == AdPlacementType::Banner ? "banner" : t == AdPlacementType::Interstitial ? "interstitial" : "rewarded";
  }
  std::vector<std::string> log;
  // Declared after log, so the subscriptions are destroyed before the vector their handlers write
  // to.
  host::Subscription displaying, closing, loader;
};

TEST(AdsConsent, IsAskedOnceWhereTheRulesApplyAndTheAnswerIsRemembered) {
  AdsFixture f;  // de-DE
  f.Ready(true);
  EXPECT_EQ(f.render.shown, 1);
  // 99 is the fallback for a missing key, so it would show that no answer was stored.
  EXPECT_EQ(host::io::Preferences::Shared().GetInt("ads-kit.gdpr_status", 99), 1);
  EXPECT_EQ(f.Sdk().UserConsent(), true);

  // The new launch keeps the preferences but starts with no consent value in the SDK, so the empty
  // value checked below means that the kit sent nothing.
  f.Launch("de-DE");
  f.Ready();
  EXPECT_EQ(f.render.shown, 1) << "a stored answer is not asked again";
  EXPECT_FALSE(f.Sdk().UserConsent().has_value()) << "the stored answer is not sent again";
}

TEST(AdsConsent, FollowsWhetherTheRulesApplyAtEachLaunch) {
  // The constructor's launch never runs the consent phase; the first row launches again and does.
  AdsFixture f("en-US");
  struct Launch {
    const char* locale;
    std::optional<bool> answer;  // the pop-up's answer when it is expected
    int stored;
  };
  // The stored status is -2 where the rules do not apply, 0 for refused and 1 for accepted. The
  // first fr-FR row asks because -2 is no answer, and stores 0, which the next row keeps. en-US
  // then overwrites the 0 with -2, so de-CH has to ask again, and en-GB keeps the resulting 1
  // without asking.
  const Launch launches[] = {
      {"en-US", std::nullopt, -2}, {"fr-FR", false, 0}, {"fr-FR", std::nullopt, 0},
      {"en-US", std::nullopt, -2}, {"de-CH", true, 1},  {"en-GB", std::nullopt, 1},
  };
  int expectedPopups = 0;
  for (const Launch& l : launches) {
    f.Launch(l.locale);
    f.Ready(l.answer);
    // A row with an answer counts as one pop-up, so the expected total runs 0, 1, 1, 1, 2, 2.
    expectedPopups += l.answer.has_value();
    EXPECT_EQ(f.render.shown, expectedPopups) << l.locale;
    EXPECT_EQ(host::io::Preferences::Shared().GetInt("ads-kit.gdpr_status", 99), l.stored) << l.locale;
  }
}

TEST(AdsInterstitial, KeepsTheStrategysPauseUnlessForcedAndNotifiesOnlyShownOnes) {
  AdsFixture f;
  std::optional<bool> result;
  f.manager->TryToDisplayInterstitial([&](bool shown) { result = shown; });
  // Checked without running a frame: a refusal answers inside the call.
  EXPECT_EQ(result, false) << "refused before the kit is ready";
  f.Ready();
  Recorder r(*f.manager);
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().LoadRequests(AdFormat::Interstitial) == 1; }));
  // The request count rises when a load starts, not when it ends, so this second lets the preload
  // finish. The refusal below is then due to the strategy alone.
  f.RunFor(1);

  f.strategy.intervalPassed = false;
  result.reset();
  f.manager->TryToDisplayInterstitial([&](bool shown) { result = shown; });
  EXPECT_EQ(result, false);
  EXPECT_TRUE(r.log.empty()) << "a refusal raises nothing";

  result.reset();
  // intervalPassed is still false here, so the ad can only appear because the forced call passes
  // over the strategy's pause.
  f.manager->ForceDisplayInterstitial([&](bool shown) { result = shown; });
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }));
  // Showing the ad is not yet the answer; the callback waits for the close.
  EXPECT_FALSE(result.has_value());
  f.Sdk().CloseFullscreenAd();
  ASSERT_TRUE(f.RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result, true);
  // Two refusals and one shown ad so far, and only the shown one counts.
  EXPECT_EQ(f.strategy.notified, 1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"show interstitial", "close interstitial ok"}));

  // Nothing loaded yet: answered false at once and not notified; the load under way goes on.
  f.strategy.intervalPassed = true;
  result.reset();
  f.manager->TryToDisplayInterstitial([&](bool shown) { result = shown; });
  ASSERT_TRUE(f.RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result, false);
  EXPECT_EQ(f.strategy.notified, 1);
  // The first preload and the one that followed the close make two; the refused attempt must not
  // add a third.
  EXPECT_EQ(f.Sdk().LoadRequests(AdFormat::Interstitial), 2);
}

TEST(AdsRewarded, AVideoThatLoadsLateIsShownAndTheRequestEndsOnceWithItsResult) {
  AdsFixture f;
  // Set before Ready, so that the preload of the consent phase already follows it.
  f.Sdk().SetLoadScript(AdFormat::Rewarded, {false, 0.2});
  f.Ready();
  f.Sdk().QueueLoadOutcome(AdFormat::Rewarded, {true, 5});
  Recorder r(*f.manager);
  // The preload of the consent phase failed; the retry after its pause brings the five-second load.
  std::vector<RewardedResult> results;
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { results.push_back(res); });
  // The failure after 0.2 seconds, a first pause of 2 and the load of 5 put the video at about 7
  // seconds, inside the 15 allowed here and ahead of the time-out.
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }, 15));
  // Keeps the video open past the point where the reward is earned; an earlier close would give
  // Cancelled.
  f.RunFor(MediationSdk::RewardedSeconds + 1);
  f.Sdk().CloseFullscreenAd();
  f.RunFor(25);  // past the time-out
  // A time-out still armed after the close would have added a second result by now.
  EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Rewarded}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"show rewarded", "loader on", "close rewarded ok", "loader off"}));
  EXPECT_EQ(f.strategy.notified, 1);
}

TEST(AdsRewarded, ClosedBeforeTheRewardIsCancelledAndNotNotified) {
  AdsFixture f;
  f.Ready();
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().LoadRequests(AdFormat::Rewarded) > 0; }));
  f.RunFor(2);
  std::optional<RewardedResult> result;
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { result = res; });
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }));
  // Closed as soon as it shows, so the reward has not been earned.
  f.Sdk().CloseFullscreenAd();
  ASSERT_TRUE(f.RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result, RewardedResult::Cancelled);
  // Unlike a closed interstitial, a video that was shown but cancelled does not reach the
  // strategy.
  EXPECT_EQ(f.strategy.notified, 0);
}

TEST(AdsRewarded, TimeOutsEndOnlyTheirOwnRequestAndAnOverlappingRequestIsRefused) {
  AdsFixture f;
  f.Sdk().SetLoadScript(AdFormat::Rewarded, {true, 60});  // loads far slower than the time-out
  f.Ready();
  Recorder r(*f.manager);
  std::vector<RewardedResult> first, second, third;
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { first.push_back(res); });
  // Counted from the first request, the checks fall at 10, 19 and 21 seconds: the overlapping
  // request is refused at 10, the first still waits at 19 and has ended with Error at 21.
  f.RunFor(10);
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { second.push_back(res); });
  EXPECT_EQ(second, (std::vector<RewardedResult>{RewardedResult::Error})) << "refused at once while one waits";
  f.RunFor(9);
  EXPECT_TRUE(first.empty());
  f.RunFor(2);
  EXPECT_EQ(first, (std::vector<RewardedResult>{RewardedResult::Error}));
  // The refused request raised no events of its own, so the log holds a single show and close
  // pair.
  EXPECT_EQ(r.log, (std::vector<std::string>{"show rewarded", "loader on", "close rewarded no", "loader off"}));

  // The slow load arrives later: nothing is shown, and the next request shows it at once.
  f.RunFor(45);
  EXPECT_FALSE(f.Sdk().FullscreenAdShowing());
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { third.push_back(res); });
  // One second is enough only because the late video was kept; a fresh load would again take 60.
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().FullscreenAdShowing(); }, 1));
  f.Sdk().CloseFullscreenAd();
  ASSERT_TRUE(f.RunUntil([&] { return !third.empty(); }));
  EXPECT_EQ(third, (std::vector<RewardedResult>{RewardedResult::Cancelled}));
  EXPECT_EQ(first.size(), 1u);
}

TEST(AdsRewarded, FailedLoadsAreAskedAgainAfterAGrowingPause) {
  AdsFixture f;
  f.Sdk().SetLoadScript(AdFormat::Rewarded, {false, 0.1});
  f.Ready();
  std::vector<double> pauses;
  for (int i = 0; i < 4; ++i) {
    int before = f.Sdk().LoadRequests(AdFormat::Rewarded);
    ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().LoadRequests(AdFormat::Rewarded) > before; }, 200));
    // Read right after a new request has started, so each value is the pause that came before that
    // request. It doubles with each failure: 2, 4, 8, 16.
    pauses.push_back(f.manager ? static_cast<ads::Manager::AdsManager&>(*f.manager).RewardedRetryPause() : 0);
  }
  EXPECT_EQ(pauses, (std::vector<double>{2, 4, 8, 16}));
  // Well under one request a second over a minute of no fill.
  int before = f.Sdk().LoadRequests(AdFormat::Rewarded);
  f.RunFor(60);
  // A pause that stayed at 16 seconds would give three requests in this minute, at about 16, 32
  // and 48, so a limit of two also shows that it went on growing.
  EXPECT_LE(f.Sdk().LoadRequests(AdFormat::Rewarded) - before, 2);

  // A load that succeeds resets the pause.
  f.Sdk().SetLoadScript(AdFormat::Rewarded, {true, 0.1});
  // The pause already running has to pass before the next request can succeed, hence the long
  // limit.
  ASSERT_TRUE(
      f.RunUntil([&] { return static_cast<ads::Manager::AdsManager&>(*f.manager).RewardedRetryPause() == 0; }, 200));
}

TEST(AdsFullscreen, AFailedDisplayEndsTheRequestUnshownAndTheNextPreloadLoadsAfresh) {
  AdsFixture f;
  f.Ready();
  ASSERT_TRUE(f.RunUntil([&] {
    return f.Sdk().LoadRequests(AdFormat::Interstitial) == 1 && f.Sdk().LoadRequests(AdFormat::Rewarded) == 1;
  }));
  // Lets both preloads finish, so that the requests below fail at the display and not for want of
  // an ad.
  f.RunFor(2);
  Recorder r(*f.manager);

  f.Sdk().FailNextDisplay();
  std::optional<bool> shown;
  f.manager->ForceDisplayInterstitial([&](bool s) { shown = s; });
  ASSERT_TRUE(f.RunUntil([&] { return shown.has_value(); }));
  EXPECT_EQ(shown, false);
  // The failed entry went with its failure, so the preload after it is a new request.
  EXPECT_EQ(f.Sdk().LoadRequests(AdFormat::Interstitial), 2);

  f.Sdk().FailNextDisplay();
  std::vector<RewardedResult> results;
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { results.push_back(res); });
  ASSERT_TRUE(f.RunUntil([&] { return !results.empty(); }));
  f.RunFor(25);  // past the time-out: the request has ended already
  EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Error}));
  EXPECT_EQ(f.Sdk().LoadRequests(AdFormat::Rewarded), 2);
  EXPECT_FALSE(f.Sdk().FullscreenAdShowing());
  EXPECT_EQ(f.strategy.notified, 0);
  // The displaying event comes even when the display then fails, so listeners still get a matching
  // close, marked as not shown.
  EXPECT_EQ(r.log, (std::vector<std::string>{"show interstitial", "close interstitial no", "show rewarded", "loader on",
                                             "close rewarded no", "loader off"}));
}

TEST(AdsBanner, AWishBeforeTheConsentPhaseIsShownAfterItAndAskedOnce) {
  AdsFixture f;
  bool initialised = false;
  // Done by hand instead of through Ready, because the banner has to be asked for between
  // initialisation and the consent phase.
  f.manager->Initialize([&] { initialised = true; });
  ASSERT_TRUE(f.RunUntil([&] { return initialised; }));
  std::vector<bool> states;
  auto sub = f.manager->OnBannerDisplayStateChanged().Subscribe([&](bool on) { states.push_back(on); });
  f.manager->DisplayBanner();
  EXPECT_FALSE(f.manager->IsBannerDisplayed());
  f.manager->DisplayGdprIfNeeded([] {});
  // A refusal ends the phase just as an acceptance does, and the waiting banner is displayed
  // either way.
  f.render.Answer(false);
  EXPECT_TRUE(f.manager->IsBannerDisplayed()) << "displayed from the request on, while it loads";
  // A repeated request while the banner is displayed starts no second load and raises no second
  // state change.
  f.manager->DisplayBanner();
  ASSERT_TRUE(f.RunUntil([&] { return f.Sdk().BannerShowing("banner-unit"); }));
  EXPECT_EQ(f.Sdk().LoadRequests(AdFormat::Banner), 1);
  EXPECT_EQ(states, (std::vector<bool>{true}));

  f.strategy.bannerAllowed = false;
  // The condition is changed before the event is raised, because the manager reacts to the event
  // by asking the strategy again.
  f.strategy.changed.Raise();
  EXPECT_FALSE(f.manager->IsBannerDisplayed());
  // The manager's own state changes at once; the SDK gets a moment to take the banner down.
  f.RunFor(0.1);
  EXPECT_FALSE(f.Sdk().BannerShowing("banner-unit"));
  f.manager->HideBanner();  // nothing displayed: nothing happens
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(AdsBanner, AHideBeforeTheConsentPhaseCancelsTheWish) {
  AdsFixture f;
  // Called even before Initialize: the wish is only remembered, and the hide that follows drops
  // it, so Ready leads to no banner load.
  f.manager->DisplayBanner();
  f.manager->HideBanner();
  f.Ready();
  f.RunFor(1);
  EXPECT_FALSE(f.manager->IsBannerDisplayed());
  EXPECT_EQ(f.Sdk().LoadRequests(AdFormat::Banner), 0);
}

TEST(AdsManagerSettings, PlacementsMustBeOnePerFormatWithInterstitialAndRewarded) {
  using P = setting::AdPlacementSetting;
  struct Case {
    std::vector<P> placements;
    std::string message;
  };
  // Each row breaks one rule: the first has both required formats but one of them twice, the
  // others lack one format each.
  const Case cases[] = {
      {{{"a", "1", "1", AdPlacementType::Interstitial},
        {"b", "2", "2", AdPlacementType::Interstitial},
        {"r", "3", "3", AdPlacementType::RewardedVideo}},
       "[Ads-Manager] This version of the AdsManager Can handle only one placement per adsType"},
      {{{"a", "1", "1", AdPlacementType::Interstitial}},
       "[Ads-Manager] you try to Initialize the ads manager without a \"Rewarded Video\" placement"},
      {{{"r", "3", "3", AdPlacementType::RewardedVideo}},
       "[Ads-Manager] you try to Initialize the ads manager without a \"Interstitial\" placement"},
  };
  AdsFixture f;
  for (const Case& c : cases) {
    // Stands outside the try block because creation does not check the placements; the exception
    // is expected from Initialize.
    auto m = ads::Module::AdsModule().CreateAdsManager(
        f.device.get(), [](auto&, auto&) {}, KitSetting(c.placements), &f.strategy, &f.render, 20);
    try {
      m->Initialize(nullptr);
      ADD_FAILURE() << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(AdsNoAds, EveryLoadFailsAndEveryRequestEndsWithoutAnAd) {
  AdsFixture f;
  // The fixture has already launched with ads, so this second launch replaces that manager with
  // one on a device without them.
  f.Launch("de-DE", true);
  f.Ready();
  f.manager->DisplayBanner();
  std::optional<bool> interstitial;
  std::optional<RewardedResult> rewarded;
  f.RunFor(1);
  f.manager->TryToDisplayInterstitial([&](bool shown) { interstitial = shown; });
  f.manager->DisplayRewardedVideo([&](RewardedResult res) { rewarded = res; });
  // The interstitial is answered as soon as nothing is loaded, but the rewarded request may wait
  // for a load until it times out, so the limit lies beyond that.
  ASSERT_TRUE(f.RunUntil([&] { return interstitial && rewarded; }, 25));
  EXPECT_EQ(interstitial, false);
  EXPECT_EQ(rewarded, RewardedResult::Error);
  EXPECT_FALSE(f.Sdk().BannerShowing("banner-unit"));
  EXPECT_FALSE(f.Sdk().FullscreenAdShowing());
}

}  // namespace
}  // namespace rondix::test
