/*
 * Drives EventManagerImpl through its interface and compares the exact type and value strings that
 * reach the fixture's sender. The first test runs a table of calls against one shared manager and
 * reads the last event after each. Expected values are empty, plain JSON, or an activity_report
 * envelope whose content may itself be escaped JSON, which Report builds. The other tests cover
 * the onboarding report, which goes out once and leaves a mark in Preferences, and the wire names
 * of the event types.
 */
#include "app/analytics/EventManager.h"
#include "host/io/Preferences.h"
#include "tests/app/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace TreskScripts::Event;
using E = EventEnums;
using Nav = TreskScripts::Common::ScreenNavigationEnum;

namespace {
// Fills in the id and leaves the rest empty or fixed, which is enough here because the expected
// load report holds just the pack id and where it was opened from.
Gorrin::GorrinSamplePack Pack(std::string id) { return {std::move(id), "", "", {}, 120, false, {}}; }

// Joins the strings without escaping anything, so content that holds JSON must arrive with a
// backslash already before each quote; the raw literals below keep those backslashes. With
// ui_click and back_button the result is
// {"activity_report_kind":"ui_click","activity_report_content":"back_button"}.
std::string Report(const std::string& kind, const std::string& content) {
  return "{\"activity_report_kind\":\"" + kind + "\",\"activity_report_content\":\"" + content + "\"}";
}
}  // namespace

TEST(EventManager, EachOperationSendsItsTypeAndValue) {
  rondix::test::AnalyticsFixture f;
  EventManagerImpl events(f.sender.get());
  // The value is compared as a whole string, so key order, spacing and number format all count:
  // 3.0f must come out as 3.0 and 0.1f as 0.1. An absent lesson id is written as null, while an
  // absent pack id in banner_clicked drops the key altogether.
  struct Case {
    std::function<void(EventManager&)> call;
    std::string type;
    std::string value;
  } cases[] = {
      {[](EventManager& m) { m.SendApplicationStartEvent(); }, "application_start", ""},
      {[](EventManager& m) { m.SendGorrinStoppedEvent(); }, "activity_report", Report("gorrin_stopped", "")},
      {[](EventManager& m) { m.SendUserRecordPlayedEvent(E::UserRecordPlayedEventSource::PopUp, "r1"); },
       "activity_report", Report("user_record_played", R"({\"source\":\"pop_up\",\"record_id\":\"r1\"})")},
      {[](EventManager& m) { m.SendPackLoad(Pack("city_trap"), E::SamplePackClickedFrom::RecentlyPlayed); },
       "activity_report",
       Report("load_sample_pack_on_pad_screen", R"({\"sample_pack_id\":\"city_trap\",\"from\":\"recently_played\"})")},
      {[](EventManager& m) { m.SendUiClickEvent("back_button"); }, "activity_report",
       Report("ui_click", "back_button")},
      {[](EventManager& m) { m.SendUserTapbarClickedEvent(E::UserTapbarClickedEventTarget::MyRecords); },
       "activity_report", Report("user_tapbar_clicked", R"({\"target\":\"my_records\"})")},
      {[](EventManager& m) { m.SendGdprConsentDismissEvent("boot", E::GdprPopUpDismissEventReason::Refuse); },
       "gdpr_pop_up_dismiss", R"({"source":"boot","reason":"refuse"})"},
      {[](EventManager& m) { m.SendGdprConsentDeclinedClickEvent("boot"); }, "button_pressed",
       R"({"source":"boot","current":"app_popup_gdpr","button_kind":"gdpr_declined","button_content":""})"},
      {[](EventManager& m) { m.SendPopUpRecordDismissEvent(E::PopUpRecordDismissEventAction::Save, "r2", 3.0f); },
       "activity_report",
       Report("pop_up_record_dismiss", R"({\"action\":\"save\",\"record_id\":\"r2\",\"duration\":3.0})")},
      {[](EventManager& m) { m.SendStartLesson("p", "l", Nav::LessonList); }, "activity_report",
       Report("user_start_lesson",
              R"({\"sample_pack_id\":\"p\",\"lesson_id\":\"l\",\"origin\":\"LESSON_LIST_SCREEN\"})")},
      {[](EventManager& m) { m.SendModalFirstXpDismiss(false); }, "activity_report",
       Report("modal_first_xp_dismiss", R"({\"user_answer\":\"no\"})")},
      {[](EventManager& m) { m.SendGorrinDismissEvent(4, 0.1f); }, "activity_report",
       Report("gorrin_dismiss", R"({\"nb_actions\":4,\"duration\":0.1})")},
      {[](EventManager& m) { m.SendGorrinDeckSwitchedEvent(E::GorrinDeckSwitchedEventValue::DeckB); },
       "activity_report", Report("gorrin_deck_switched", R"({\"value\":\"deck_b\"})")},
      {[](EventManager& m) { m.FxButtonClicked(false); }, "activity_report",
       Report("fx_button_clicked", R"({\"reason\":\"fx_hide\"})")},
      {[](EventManager& m) { m.FxFilterChosen(E::FxFilterAnalytics::Flanger); }, "activity_report",
       Report("fx_type_clicked", R"({\"reason\":\"flanger\"})")},
      {[](EventManager& m) { m.SendLessonListDismissed(E::LessonListDismissReason::BackToCatalog, "l", "p"); },
       "activity_report",
       Report("lesson_list_dismiss", R"({\"reason\":\"back_catalog\",\"lesson_id\":\"l\",\"pack_id\":\"p\"})")},
      {[](EventManager& m) { m.SendLessonListDismissed(E::LessonListDismissReason::BackGorrin, std::nullopt, "p"); },
       "activity_report",
       Report("lesson_list_dismiss", R"({\"reason\":\"back_gorrin\",\"lesson_id\":null,\"pack_id\":\"p\"})")},
      {[](EventManager& m) { m.SendLessonReport("l", "p", E::LessonScore::Fail); }, "activity_report",
       Report("lesson_report", R"({\"lesson_id\":\"l\",\"pack_id\":\"p\",\"score\":\"fail\"})")},
      {[](EventManager& m) { m.SendLessonResultDismissed(E::LessonResultDismissReason::ReturnCatalogue); },
       "activity_report", Report("lesson_result_dismiss", R"({\"reason\":\"return_catalog\"})")},
      {[](EventManager& m) { m.SendFreePadUsageBegin(); }, "user_play_free_pad_display", ""},
      {[](EventManager& m) { m.SendFreePadUsageEnd({3, 12.5f}, "city_trap"); }, "user_play_free_pad_dismiss",
       R"({"nb_actions":3,"duration":12.5,"pack_id":"city_trap"})"},
      {[](EventManager& m) { m.SendBannerClicked(E::BannerClickedEnum::NewContent, std::nullopt); }, "banner_clicked",
       R"({"type":"new_content"})"},
      {[](EventManager& m) { m.SendBannerClicked(E::BannerClickedEnum::CrossPromo, "p9"); }, "banner_clicked",
       R"({"type":"cross_promo","sample_pack_id":"p9"})"},
      {[](EventManager& m) { m.SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide::CategorySelection); },
       "onboarding_slide_displayed", R"({"name":"CategorySelection","number":"onboarding_slide_2"})"},
      {[](EventManager& m) { m.SendOnboardingCategorySelected({"trap", "lofi"}); }, "selected_categories",
       R"({"categories":["trap","lofi"]})"},
      {[](EventManager& m) { m.SendFtueModalDismissed(FtueModalDismissReason::PositiveButtonClicked); },
       "ftue_modal_dismiss", R"({"reason":"yes"})"},
  };
  for (const auto& c : cases) {
    // The call comes first because both expectations read the most recent event. An operation that
    // sent nothing would leave the preceding row's event there, and as neighbouring rows differ in
    // type or value the mismatch would show.
    c.call(events);
    SCOPED_TRACE(c.type + " " + c.value);
    EXPECT_EQ(f.LastType(), c.type);
    EXPECT_EQ(f.LastValue(), c.value);
  }

  // Enums these operations map themselves refuse values outside their lists, naming the argument.
  EXPECT_THROW(events.SendBannerClicked(static_cast<E::BannerClickedEnum>(7), std::nullopt), std::out_of_range);
  EXPECT_THROW(events.SendPackLoad(Pack("p"), static_cast<E::SamplePackClickedFrom>(9)), std::out_of_range);
  // std::invalid_argument and std::out_of_range are sibling classes, so neither kind of
  // expectation accepts the other's exception: an unknown event type stays distinguishable from a
  // bad operation argument.
  EXPECT_THROW(EventTypeExtensions::StringValue(static_cast<EventTypeApp>(999)), std::invalid_argument);
}

TEST(EventManager, TheOnboardingReportLeavesOncePerInstallation) {
  rondix::test::AnalyticsFixture f;
  EventManagerImpl events(f.sender.get());
  events.OnboardingCompleted("onboarding", "pack-1", "graph-2");
  EXPECT_EQ(
      f.LastValue(),
      Report(
          "tmp_onboarding_completed",
          R"({\"placement_key\":\"onboarding\",\"navigation_pack_id\":\"pack-1\",\"navigation_graph_id\":\"graph-2\"})"));
  // Counting the pending events shows whether a second one was added. Comparing LastValue again
  // could not, since both calls pass the same arguments and would produce the same string.
  size_t sent = f.sender->PendingEvents().size();
  events.OnboardingCompleted("onboarding", "pack-1", "graph-2");
  EXPECT_EQ(f.sender->PendingEvents().size(), sent);
  EXPECT_EQ(host::io::Preferences::Shared().GetInt(EventManagerImpl::FirstAppEnterKey), 1);
}

TEST(EventManager, EveryEventTypeHasALowerCaseWireName) {
  // Counts on the enumerators running from 0 without gaps and on BannerClicked being the last: a
  // type placed after it would not be visited, and a gap would reach StringValue as an unknown
  // value, which throws.
  for (int i = 0; i <= static_cast<int>(EventTypeApp::BannerClicked); ++i) {
    std::string name = EventTypeExtensions::StringValue(static_cast<EventTypeApp>(i));
    EXPECT_FALSE(name.empty());
    // Lower-case letters and underscores pass, as in gdpr_pop_up_dismiss; a digit, a hyphen or a
    // capital fails, and the message prints the name.
    for (char ch : name) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || ch == '_') << name;
  }
}
