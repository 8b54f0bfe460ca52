/*
 * Turns each user action into a name and a value text and hands both to the sender, either as a
 * typed event through SendEvent or as an activity report. Details are packed into a JSON object by
 * Map; enumerators become text through Wire, which uses the shared tables of EventEnums.h, or
 * through Lookup, which uses the tables below. All of this happens while the arguments are
 * evaluated, before the sender is called, so a value that Lookup refuses sends nothing.
 * OnboardingCompleted alone also consults stored preferences, to report once per installation.
 */
#include "app/analytics/EventManager.h"
#include "host/io/Json.h"
#include "host/io/Preferences.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace TreskScripts::Event {

using QUV::Kit::BaseKit::EnumUtils;
using Json = host::io::Json;

namespace {

// Compact JSON of a small map, members in the order given.
std::string Map(std::initializer_list<std::pair<const char*, Json>> members) {
  // Started as an object because a default Json is null: an empty list then gives {} and not null.
  Json object = Json::object();
  // Assignment by key, so a name given twice keeps the later value. The list {"pack_id", "p7"},
  // {"nb_actions", 3} becomes {"pack_id":"p7","nb_actions":3}.
  for (const auto& [name, value] : members) object[name] = value;
  return host::io::Dump(object);
}

// For enums that have an EnumCustomStringName specialisation in EventEnums.h. Enums without one go
// through Lookup with a table from this file.
template <class T>
std::string Wire(T value) {
  // The type of the argument selects the table, so DeckB of GorrinDeckSwitchedEventValue yields
  // "deck_b".
  return EnumUtils::GetEnumCustomStringName(value);
}

// The enums these operations map themselves; a value outside the table is refused by name of the argument.
template <class T, size_t N>
std::string_view Lookup(const std::pair<T, std::string_view> (&table)[N], T value, const char* argument) {
  // A linear scan is enough for tables of two or three entries. The returned view points at a
  // string literal and so stays valid after the call.
  for (const auto& [v, text] : table)
    if (v == value) return text;
  // Reached when an enum gains a member without a table entry, or when a number was cast to the
  // enum. The compiler does not check the tables for completeness, so this shows only at run time.
  throw std::out_of_range(argument);
}

using E = EventEnums;
// Texts for "from" in the pack load report; RecentlyPlayed, for instance, is sent as
// "recently_played". Extend the table together with the enum, or SendPackLoad throws for the new
// member.
constexpr std::pair<E::SamplePackClickedFrom, std::string_view> PackLoadSources[] = {
    {E::SamplePackClickedFrom::Catalog, "catalog"},
    {E::SamplePackClickedFrom::SamplePackSuggestion, "sample_pack_suggestion"},
    {E::SamplePackClickedFrom::RecentlyPlayed, "recently_played"},
};
// Texts for "type" in the banner event.
constexpr std::pair<E::BannerClickedEnum, std::string_view> BannerTypes[] = {
    {E::BannerClickedEnum::CrossPromo, "cross_promo"},
    {E::BannerClickedEnum::NewContent, "new_content"},
};
// The onboarding event names a slide by its member name, not by its wire text.
constexpr std::pair<E::CustomOnboardingSlide, std::string_view> SlideNames[] = {
    {E::CustomOnboardingSlide::WelcomeScreen, "WelcomeScreen"},
    {E::CustomOnboardingSlide::CategorySelection, "CategorySelection"},
    {E::CustomOnboardingSlide::ExclusiveContent, "ExclusiveContent"},
};
// Numbered from 1 in the order of the enum. SendCustomOnboardingSlideDisplayed looks a slide up
// here and in SlideNames, so a new slide needs an entry in both or the event is refused.
constexpr std::pair<E::CustomOnboardingSlide, std::string_view> SlideNumbers[] = {
    {E::CustomOnboardingSlide::WelcomeScreen, "onboarding_slide_1"},
    {E::CustomOnboardingSlide::CategorySelection, "onboarding_slide_2"},
    {E::CustomOnboardingSlide::ExclusiveContent, "onboarding_slide_3"},
};
// The dismissal is reported as the user's answer: the positive button as "yes", the negative one
// as "no".
constexpr std::pair<FtueModalDismissReason, std::string_view> FtueAnswers[] = {
    {FtueModalDismissReason::PositiveButtonClicked, "yes"},
    {FtueModalDismissReason::NegativeButtonClicked, "no"},
};

// Value of "current" in the consent events for the displayed pop-up and for its two buttons. The
// dismiss event carries a "reason" and no "current".
constexpr const char* GdprCurrent = "app_popup_gdpr";

}  // namespace

EventManagerImpl::EventManagerImpl(QUV::Kit::EventKit::EventSender* sender) : _sender(sender) {
  // Checked once at construction, because the operations use the pointer without testing it.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_sender);
}

// Common exit for the typed events of this class; activity reports go to the sender directly.
void EventManagerImpl::SendEvent(std::string eventType, std::string value) {
  _sender->SendEvent(std::move(eventType), std::move(value));
}

void EventManagerImpl::AddInterceptor(std::shared_ptr<QUV::Kit::EventKit::EventInterceptor> interceptor) {
  _sender->AddInterceptor(std::move(interceptor));
}

void EventManagerImpl::SendApplicationStartEvent() {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::ApplicationStart), "");
}

// First call: the key is absent, the report is handed over, the key is stored. Any later call, in
// this run or the next, finds the key and returns, even if its placement or graph differs from the
// first.
void EventManagerImpl::OnboardingCompleted(const std::string& placementKey, const std::string& navigationPackId,
                                           const std::string& navigationGraphId) {
  auto& preferences = host::io::Preferences::Shared();
  // Tests presence, so the number stored under the key plays no part.
  if (preferences.HasKey(FirstAppEnterKey)) return;
  _sender->SendActivityReportEvent("tmp_onboarding_completed", Map({{"placement_key", placementKey},
                                                                    {"navigation_pack_id", navigationPackId},
                                                                    {"navigation_graph_id", navigationGraphId}}));
  // Set only after the hand-over: if building the report or the sender throws, the key stays
  // absent and the next call tries again. The mark says the report was handed over, not that it
  // arrived.
  preferences.SetInt(FirstAppEnterKey, 1);
  // Saved here and not left to a later save, since a mark lost when the process ends would let the
  // report go out again at the next start.
  preferences.Save();
}

// A Catalog load of pack "p7" gives {"sample_pack_id":"p7","from":"catalog"}. An unlisted source
// raises std::out_of_range with the text "source", the key's meaning and not the parameter's name.
void EventManagerImpl::SendPackLoad(const Gorrin::GorrinSamplePack& samplePack, E::SamplePackClickedFrom from) {
  _sender->SendActivityReportEvent(
      "load_sample_pack_on_pad_screen",
      Map({{"sample_pack_id", samplePack.Id()}, {"from", Lookup(PackLoadSources, from, "source")}}));
}

// No Map here: the report's value is the bare identifier, so whoever reads it must not expect a
// JSON object.
void EventManagerImpl::SendUiClickEvent(const std::string& buttonIdentifier) {
  _sender->SendActivityReportEvent("ui_click", buttonIdentifier);
}

// Tapping the settings tab gives {"target":"settings"}.
void EventManagerImpl::SendUserTapbarClickedEvent(E::UserTapbarClickedEventTarget target) {
  _sender->SendActivityReportEvent("user_tapbar_clicked", Map({{"target", Wire(target)}}));
}

void EventManagerImpl::SendGdprConsentDisplayedEvent(const std::string& screenSourceShow) {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::GdprPopupDisplayed),
            Map({{"source", screenSourceShow}, {"current", GdprCurrent}}));
}

// The only consent event that runs its reason through Wire; the button events spell theirs out as
// "button_kind".
void EventManagerImpl::SendGdprConsentDismissEvent(const std::string& screenSourceShow,
                                                   E::GdprPopUpDismissEventReason reason) {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::GdprPopupDismiss),
            Map({{"source", screenSourceShow}, {"reason", Wire(reason)}}));
}

// Shares the event type ButtonPressed with the declined click below. The two are told apart by
// "button_kind" alone, so the other members should be kept alike when either is changed.
void EventManagerImpl::SendGdprConsentAcceptedClickEvent(const std::string& screenSourceShow) {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::ButtonPressed), Map({{"source", screenSourceShow},
                                                                                {"current", GdprCurrent},
                                                                                {"button_kind", "gdpr_accepted"},
                                                                                {"button_content", ""}}));
}

void EventManagerImpl::SendGdprConsentDeclinedClickEvent(const std::string& screenSourceShow) {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::ButtonPressed), Map({{"source", screenSourceShow},
                                                                                {"current", GdprCurrent},
                                                                                {"button_kind", "gdpr_declined"},
                                                                                {"button_content", ""}}));
}

void EventManagerImpl::SendUserRecordStartedEvent() { _sender->SendActivityReportEvent("user_record_started", ""); }
void EventManagerImpl::SendUserRecordStoppedEvent() { _sender->SendActivityReportEvent("user_record_stopped", ""); }
void EventManagerImpl::SendUserRecordFailedEvent() { _sender->SendActivityReportEvent("user_record_failed", ""); }

void EventManagerImpl::SendUserRecordPlayedEvent(E::UserRecordPlayedEventSource source, const std::string& recordId) {
  _sender->SendActivityReportEvent("user_record_played", Map({{"source", Wire(source)}, {"record_id", recordId}}));
}

// The number stays a JSON number: Save, record "r3" and 2.5 give
// {"action":"save","record_id":"r3","duration":2.5}.
void EventManagerImpl::SendPopUpRecordDismissEvent(E::PopUpRecordDismissEventAction action, const std::string& recordId,
                                                   float duration) {
  _sender->SendActivityReportEvent("pop_up_record_dismiss",
                                   Map({{"action", Wire(action)}, {"record_id", recordId}, {"duration", duration}}));
}

void EventManagerImpl::SendUserRecordSharedEvent(E::UserRecordSharedEventSource source, const std::string& recordId) {
  _sender->SendActivityReportEvent("user_record_shared", Map({{"source", Wire(source)}, {"record_id", recordId}}));
}

void EventManagerImpl::SendUserRecordRenamedEvent() { _sender->SendActivityReportEvent("user_record_renamed", ""); }

void EventManagerImpl::SendUserClickRecordFirstTrackEvent() {
  _sender->SendActivityReportEvent("user_click_record_first_track", "");
}

void EventManagerImpl::SendAudioPackPreviewedEvent(const std::string& packId) {
  _sender->SendActivityReportEvent("audio_pack_previewed", Map({{"pack_id", packId}}));
}

// The origin's text comes from the navigation code and not from a table here, so a change there
// also changes this report.
void EventManagerImpl::SendStartLesson(const std::string& samplePackId, const std::string& lessonId, Origin origin) {
  _sender->SendActivityReportEvent(
      "user_start_lesson", Map({{"sample_pack_id", samplePackId},
                                {"lesson_id", lessonId},
                                {"origin", Common::ScreenNavigation::GetNavigationOriginStringForEnum(origin)}}));
}

void EventManagerImpl::SendLessonPadBackToFreePad() { _sender->SendActivityReportEvent("lesson_quit_to_pad", ""); }

void EventManagerImpl::SendLessonPadBackToLessonList() {
  _sender->SendActivityReportEvent("lesson_back_to_lesson_list", "");
}

void EventManagerImpl::EnableTrackingTransparency(bool enabled,
                                                  QUV::Kit::EventKit::EventSender::AttFlowCallback callback) {
  _sender->EnableTrackingTransparency(enabled, callback);
}

void EventManagerImpl::SendModalFirstXpDisplayed() { _sender->SendActivityReportEvent("modal_first_xp_displayed", ""); }

// Sends words and not a JSON boolean: true becomes {"user_answer":"yes"}.
void EventManagerImpl::SendModalFirstXpDismiss(bool userAnswer) {
  _sender->SendActivityReportEvent("modal_first_xp_dismiss", Map({{"user_answer", userAnswer ? "yes" : "no"}}));
}

void EventManagerImpl::SendCatalogueGenreSeeAllEvent(const std::string& categoryId) {
  _sender->SendActivityReportEvent("catalogue_genre_see_all", Map({{"category_id", categoryId}}));
}

// The report's name speaks of the screen the pack was loaded on, not of the catalogue as the
// method does; search for "pack_on_gorrin_screen_loaded" when matching it to received data.
void EventManagerImpl::SendPackLoadedFromCatalogEvent(const std::string& packId) {
  _sender->SendActivityReportEvent("pack_on_gorrin_screen_loaded", Map({{"pack_id", packId}}));
}

void EventManagerImpl::SendCatalogueBtnGorrinEvent() { _sender->SendActivityReportEvent("catalogue_btn_gorrin", ""); }

void EventManagerImpl::SendGorrinDisplayedEvent(const std::string& packId) {
  _sender->SendActivityReportEvent("gorrin_displayed", Map({{"pack_id", packId}}));
}

void EventManagerImpl::SendGorrinBtnCatalogEvent() { _sender->SendActivityReportEvent("gorrin_btn_catalog", ""); }

// Both figures are the caller's totals: 12 actions over 30.5 give
// {"nb_actions":12,"duration":30.5}.
void EventManagerImpl::SendGorrinDismissEvent(int nbActions, float duration) {
  _sender->SendActivityReportEvent("gorrin_dismiss", Map({{"nb_actions", nbActions}, {"duration", duration}}));
}

void EventManagerImpl::SendGorrinDeckSwitchedEvent(E::GorrinDeckSwitchedEventValue value) {
  _sender->SendActivityReportEvent("gorrin_deck_switched", Map({{"value", Wire(value)}}));
}

void EventManagerImpl::SendGorrinStoppedEvent() { _sender->SendActivityReportEvent("gorrin_stopped", ""); }

// The state travels under "reason", the same key FxFilterChosen uses for the filter, so the two
// are distinguished by the report name. Hiding is sent as "fx_hide".
void EventManagerImpl::FxButtonClicked(bool display) {
  _sender->SendActivityReportEvent("fx_button_clicked", Map({{"reason", display ? "fx_displayed" : "fx_hide"}}));
}

void EventManagerImpl::FxFilterChosen(E::FxFilterAnalytics filter) {
  _sender->SendActivityReportEvent("fx_type_clicked", Map({{"reason", Wire(filter)}}));
}

void EventManagerImpl::SendLessonListDisplayed() { _sender->SendActivityReportEvent("lesson_list_displayed", ""); }

void EventManagerImpl::SendLessonListDismissed(E::LessonListDismissReason dissmissReason,
                                               const std::optional<std::string>& lessonId, const std::string& packId) {
  // Both arms of the conditional are wrapped in Json to give it one type, and so that a missing
  // lesson becomes a JSON null and not a string. Leaving for the catalogue from pack "p7" gives
  // {"reason":"back_catalog","lesson_id":null,"pack_id":"p7"}.
  _sender->SendActivityReportEvent("lesson_list_dismiss",
                                   Map({{"reason", Wire(dissmissReason)},
                                        {"lesson_id", lessonId ? Json(*lessonId) : Json(nullptr)},
                                        {"pack_id", packId}}));
}

void EventManagerImpl::SendLessonStarted(const std::string& lessonId, const std::string& packId) {
  _sender->SendActivityReportEvent("lesson_started", Map({{"lesson_id", lessonId}, {"pack_id", packId}}));
}

// The score is an outcome and not a number: it goes out as "success" or "fail".
void EventManagerImpl::SendLessonReport(const std::string& lessonId, const std::string& packId,
                                        E::LessonScore lessonScore) {
  _sender->SendActivityReportEvent("lesson_report",
                                   Map({{"lesson_id", lessonId}, {"pack_id", packId}, {"score", Wire(lessonScore)}}));
}

void EventManagerImpl::SendLessonResultDisplayed() { _sender->SendActivityReportEvent("lesson_result_displayed", ""); }
void EventManagerImpl::SendUserLeaveLesson() { _sender->SendActivityReportEvent("user_leave_lesson", ""); }

// Leaving with ReturnCatalogue gives {"reason":"return_catalog"}.
void EventManagerImpl::SendLessonResultDismissed(E::LessonResultDismissReason dismissReason) {
  _sender->SendActivityReportEvent("lesson_result_dismiss", Map({{"reason", Wire(dismissReason)}}));
}

void EventManagerImpl::SendLessonPackCompleted(const std::string& packId) {
  _sender->SendActivityReportEvent("pack_completed", Map({{"pack_id", packId}}));
}

void EventManagerImpl::SendFreePadUsageBegin() {
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::FreePadDisplay), "");
}

// A typed event, paired with FreePadDisplay from SendFreePadUsageBegin. Fields left at their
// defaults are sent as zeros, not left out.
void EventManagerImpl::SendFreePadUsageEnd(const FreePadUsageEventData& eventData, const std::string& samplePackId) {
  SendEvent(
      EventTypeExtensions::StringValue(EventTypeApp::FreePadDismiss),
      Map({{"nb_actions", eventData.nb_of_actions}, {"duration", eventData.duration}, {"pack_id", samplePackId}}));
}

void EventManagerImpl::SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) {
  // Built by hand and not with Map, because Map writes each member it is given and the pack id has
  // to be absent when there is none.
  Json value = Json::object();
  value["type"] = Lookup(BannerTypes, type, "type");
  // A cross promotion without a pack ends as {"type":"cross_promo"}; new content for pack "p7" as
  // {"type":"new_content","sample_pack_id":"p7"}. An optional that holds an empty string still
  // counts as present.
  if (samplePackId) value["sample_pack_id"] = *samplePackId;
  SendEvent(EventTypeExtensions::StringValue(EventTypeApp::BannerClicked), host::io::Dump(value));
}

// Uses a literal event name, where most typed events here take theirs from EventTypeApp. The
// welcome screen gives {"name":"WelcomeScreen","number":"onboarding_slide_1"}; the number is a
// text.
void EventManagerImpl::SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) {
  SendEvent("onboarding_slide_displayed",
            Map({{"name", Lookup(SlideNames, slide, "slide")}, {"number", Lookup(SlideNumbers, slide, "slide")}}));
}

// The vector converts to a JSON array: "rock" and "house" give {"categories":["rock","house"]}.
// Duplicates are kept.
void EventManagerImpl::SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) {
  SendEvent("selected_categories", Map({{"categories", selectedCategories}}));
}

void EventManagerImpl::SendFtueModalDisplayed() { SendEvent("ftue_modal_displayed", ""); }

// The positive button gives {"reason":"yes"}. A value outside FtueAnswers throws before SendEvent
// is reached.
void EventManagerImpl::SendFtueModalDismissed(FtueModalDismissReason reason) {
  SendEvent("ftue_modal_dismiss", Map({{"reason", Lookup(FtueAnswers, reason, "reason")}}));
}

}  // namespace TreskScripts::Event
