/*
 * Drives the analytics sender and compares what reaches the product analytics SDK, record by
 * record. Calls made before an SDK reference is set wait in a bounded queue, and setting the
 * reference delivers them in order; later calls go straight through. One call may leave both an
 * event and a user-property record, so the tests tell the two kinds apart. The remaining tests
 * cover the texts put into properties, the origins that are refused, and the first-run events,
 * whose mark in the preferences outlives the sender.
 */
#include "app/analytics/AmplitudeSender.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "host/io/Preferences.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TreskScripts::Event;
using host::sdk::ProductAnalytics;
using Nav = TreskScripts::Common::ScreenNavigationEnum;
using Kind = ProductAnalytics::Record::Kind;

namespace {

// The folders are set in the constructor, so a test that touches the preferences creates this
// before its sender. Members are destroyed in reverse order, so the host goes before the temporary
// folder it works in.
struct Sdk {
  rondix::test::TempDir home;
  host::Host host;
  Sdk() { host::io::SetFolders({home / "data", home / "cache", home / "assets"}); }
  ProductAnalytics* Attach(AmplitudeSenderImpl& sender) {
    auto* instance = AmplitudeInitializer::GetAmplitudeSender("project", "api-key", true, true);
    // Waiting calls are delivered here, so the instance already holds their records when Attach
    // returns.
    sender.SetSdkReference(instance);
    return instance;
  }
};

// A "+" marks a record that is not an event, so one list shows both kinds in their order of
// arrival.
std::vector<std::string> Names(const ProductAnalytics& sdk) {
  std::vector<std::string> names;
  for (const auto& r : sdk.Records()) names.push_back((r.kind == Kind::Event ? "" : "+") + r.name);
  return names;
}

}  // namespace

TEST(AmplitudeSender, CallsWaitForTheSdkAndArriveInTheirOrder) {
  Sdk s;
  AmplitudeSenderImpl sender;
  sender.SendUserRecordStarted("p1");
  sender.SendLessonListDisplayed();
  sender.SendSamplePackLoaded("p2");
  sender.SetSdkReference(nullptr);  // changes nothing
  // Three sends make five waiting calls: the record start and the pack load each queue an event
  // and a user-property change, while the lesson list queues only its event.
  EXPECT_EQ(sender.WaitingCalls(), 5u);
  ProductAnalytics* sdk = s.Attach(sender);
  EXPECT_TRUE(sdk->Initialized() && sdk->TracksSessionEvents() && sdk->UsesAdvertisingId());
  sender.SendGorrinStopped();
  EXPECT_EQ(Names(*sdk),
            (std::vector<std::string>{"user_record_started", "+record_started", "lesson_list_displayed",
                                      "pack_on_gorrin_screen_loaded", "+sample_pack_loaded", "gorrin_stopped"}));
  EXPECT_EQ(sdk->UserPropertyCount("sample_pack_loaded"), 1);
  EXPECT_EQ(sender.WaitingCalls(), 0u);
}

TEST(AmplitudeSender, PropertiesFollowTheTable) {
  Sdk s;
  AmplitudeSenderImpl sender;
  // Attached before the table runs, so each call's records can be read as soon as it returns.
  ProductAnalytics* sdk = s.Attach(sender);
  using P = ProductAnalytics::Properties;
  // Durations are expected as text with two decimals, so 2/3 becomes "0.67" and 12.5 becomes
  // "12.50", while the loop count stays a 64-bit integer. A lesson id of nullopt leaves the
  // property out instead of sending it empty. The property types matter, since the whole set is
  // compared at once.
  struct Case {
    std::function<void()> call;
    std::string event;
    P properties;
  } cases[] = {
      {[&] { sender.SendFreePadDismiss("p", 3, 12.5f, Nav::RecordScreen); }, "gorrin_dismiss",
       P{{"sample_pack_id", "p"},
         {"reason", "My Music"},
         {"number_of_loop_activated", int64_t{3}},
         {"duration", "12.50"}}},
      {[&] { sender.SendLessonListDismissed("p", std::nullopt, LessonDismissReason::BackGorrin); },
       "lesson_list_dismiss", P{{"reason", "Back Gorrin"}, {"sample_pack_id", "p"}}},
      {[&] { sender.SendLessonListDismissed("p", "l", LessonDismissReason::BackToCatalog); }, "lesson_list_dismiss",
       P{{"reason", "back_catalog"}, {"sample_pack_id", "p"}, {"lesson_id", "l"}}},
      {[&] { sender.SendLessonStart("p", "l", Nav::LessonResultNext); }, "lesson_started",
       P{{"sample_pack_id", "p"}, {"lesson_id", "l"}, {"from", "Next"}}},
      {[&] { sender.SendUserRecordStopped("p", 2.0f / 3.0f); }, "user_record_stopped",
       P{{"sample_pack_id", "p"}, {"record_duration", "0.67"}}},
      {[&] { sender.SendTapBarSwitch(BottomTabBarTab::Records); }, "user_tapbar_clicked",
       P{{"tapbar_item_click", "My Music"}}},
      {[&] { sender.FXButtonClicked(FXStatus::Hidden); }, "fx_button_clicked", P{{"fx_displayed", "Hidden"}}},
      {[&] { sender.FXTypeClicked(EventEnums::FxFilterAnalytics::Reverb); }, "fx_type_clicked",
       P{{"fx_type", "Reverb"}}},
      {[&] { sender.SendLessonReport("p", "l", LessonResultEnum::Failed); }, "lesson_report",
       P{{"sample_pack_id", "p"}, {"lesson_id", "l"}, {"score", "Failed"}}},
      {[&] { sender.SendInterstitialDisplayed("pad", false); }, "interstitial_displayed",
       P{{"from", "pad"}, {"displayed", false}}},
      {[&] { sender.SendBannerClicked(EventEnums::BannerClickedEnum::CrossPromo, "p7"); }, "Banner Clicked",
       P{{"Type", "CrossPromo"}, {"Sample pack id", "p7"}}},
      {[&] { sender.SendFtueModalDismissed(FtueModalDismissReason::NegativeButtonClicked); }, "ftue_modal_dismiss",
       P{{"reason", "no"}}},
      {[&] { sender.SendCustomOnboardingSlideDisplayed(EventEnums::CustomOnboardingSlide::ExclusiveContent); },
       "onboarding_slide_displayed", P{{"name", "ExclusiveContent"}, {"number", "onboarding_slide_3"}}},
      {[&] { sender.SendOnboardingCategorySelected({"trap"}); }, "selected_categories",
       P{{"categories", std::vector<std::string>{"trap"}}}},
  };
  for (const auto& c : cases) {
    c.call();
    SCOPED_TRACE(c.event);
    // Searched from the back because a call may add a user-property record after its event. If a
    // call recorded nothing, this would find the previous case's event, so neighbouring cases must
    // differ in name or properties, as the two lesson_list_dismiss cases do.
    auto it =
        std::find_if(sdk->Records().rbegin(), sdk->Records().rend(), [](auto& r) { return r.kind == Kind::Event; });
    ASSERT_NE(it, sdk->Records().rend());
    EXPECT_EQ(it->name, c.event);
    EXPECT_EQ(it->properties, c.properties);
  }
  // The table's single interstitial call passes false for displayed, yet the counter still goes
  // up.
  EXPECT_EQ(sdk->UserPropertyCount("interstitial_displayed"), 1) << "counted whether shown or not";
}

TEST(AmplitudeSender, OriginTextsAndTheirRefusals) {
  struct Case {
    Nav origin;
    const char* text;
  } cases[] = {{Nav::None, "Error"},
               {Nav::LessonResultRestart, "Retry"},
               {Nav::LessonResult, "Lesson Result"},
               {Nav::FreePad, "Lesson Button"},
               {Nav::LessonPad, "Lesson Pad"},
               {Nav::CatalogueScreen, "Catalog"},
               {Nav::SuggestionPack, "Sample Pack Suggestion"},
               {Nav::PendingPerformanceScreen, "Pending Performance Popup"},
               {Nav::SavedPerformanceScreen, "Share Pop Up"}};
  for (const auto& c : cases) EXPECT_EQ(AmplitudeSenderImpl::FormatNavigationOrigin(c.origin, false), c.text);
  // The flag changes the text for the record screen: the free pad dismissal in the table above
  // reports the same origin as "My Music".
  EXPECT_EQ(AmplitudeSenderImpl::FormatNavigationOrigin(Nav::RecordScreen, true), "Recently Played");
  EXPECT_THROW(AmplitudeSenderImpl::FormatNavigationOrigin(Nav::TabSettings, false), std::out_of_range);
  // Lesson starts accept a narrower set of origins: the catalogue has a text in the general table
  // but is refused here.
  EXPECT_THROW(AmplitudeSenderImpl::FormatStartLessonOrigin(Nav::CatalogueScreen), std::out_of_range);
  AmplitudeSenderImpl sender;
  // No SDK is attached, so the refusal happens at the call itself and not when a waiting call is
  // delivered.
  EXPECT_THROW(sender.SendTapBarSwitch(static_cast<BottomTabBarTab>(5)), std::out_of_range);
}

TEST(AmplitudeSender, FirstRunEventsAreMarkedAtOnceEvenWithoutAnSdk) {
  Sdk s;
  {
    // This sender is destroyed without ever getting an SDK, so its two waiting events are never
    // delivered; only the mark in the preferences remains.
    AmplitudeSenderImpl sender;
    sender.SendOpenAppEvent();
    sender.SendEnterAppEvent();
    sender.SendOpenAppEvent();
    // Three calls leave two waiting, because the second open event finds the first already marked.
    EXPECT_EQ(sender.WaitingCalls(), 2u);
    EXPECT_TRUE(host::io::Preferences::Shared().HasKey(AmplitudeSenderImpl::FirstSessionDoneKey));
  }
  // A later run, with the SDK on: neither leaves again.
  AmplitudeSenderImpl later;
  ProductAnalytics* sdk = s.Attach(later);
  later.SendOpenAppEvent();
  later.SendEnterAppEvent();
  EXPECT_TRUE(sdk->Records().empty());
}

TEST(AmplitudeSender, WaitingCallsAreBounded) {
  Sdk s;
  AmplitudeSenderImpl sender;
  // Each of these calls queues exactly one entry, so going 10 past the limit must drop exactly 10.
  for (size_t i = 0; i < AmplitudeSenderImpl::MaxWaitingCalls + 10; ++i) sender.SendGorrinStopped();
  EXPECT_EQ(sender.WaitingCalls(), AmplitudeSenderImpl::MaxWaitingCalls);
  EXPECT_EQ(sender.DroppedCalls(), 10u);
  ProductAnalytics* sdk = s.Attach(sender);
  // The SDK keeps a limited number of records too, so the smaller of the two limits decides how
  // many are left.
  EXPECT_EQ(sdk->Records().size(), std::min(AmplitudeSenderImpl::MaxWaitingCalls, ProductAnalytics::MaxRecords));
}
