/*
 * Maps each analytics operation to its event name, property keys and counters, and delivers them
 * now or later. Enum values become text through constant tables searched by Lookup, which throws
 * for a value it does not find. The results go to SendEvent or IncrementUserProperty, which call
 * the SDK when one is attached and otherwise queue a closure that calls the same method again.
 * SetSdkReference stores the SDK first and then runs that queue, so events and counters keep the
 * order in which they were made. The event names, keys and texts are what the SDK receives, so
 * changing one changes the reported data.
 */
#include "app/analytics/AmplitudeSender.h"
#include "host/core/Log.h"
#include "host/io/Preferences.h"

#include <fmt/format.h>

#include <stdexcept>

namespace TreskScripts::Event {

using Properties = host::sdk::ProductAnalytics::Properties;
using Common::ScreenNavigationEnum;

namespace {

// Linear search through a small table; N is deduced from the array, so adding a row needs no other
// change. A value without a row throws std::out_of_range with the given message, so a new enum
// member must get its text here before it is sent.
template <class T, size_t N>
std::string Lookup(const std::pair<T, std::string_view> (&table)[N], T value, const std::string& error) {
  for (const auto& [v, text] : table)
    if (v == value) return std::string(text);
  throw std::out_of_range(error);
}

using S = ScreenNavigationEnum;
// RecordScreen has two texts and is decided in code.
constexpr std::pair<S, std::string_view> OriginTexts[] = {
    {S::None, "Error"},
    {S::LessonResultRestart, "Retry"},
    {S::LessonResultNext, "Next"},
    {S::LessonResult, "Lesson Result"},
    {S::LessonList, "Lesson List"},
    {S::FreePad, "Lesson Button"},
    {S::LessonPad, "Lesson Pad"},
    {S::CatalogueScreen, "Catalog"},
    {S::SuggestionPack, "Sample Pack Suggestion"},
    {S::PendingPerformanceScreen, "Pending Performance Popup"},
    {S::SavedPerformanceScreen, "Share Pop Up"},
};
// Kept apart from OriginTexts so that a lesson start with an origin outside these three throws.
// FreePad, for example, has a text in the table above but none here.
constexpr std::pair<S, std::string_view> StartLessonOrigins[] = {
    {S::LessonResultRestart, "Retry"},
    {S::LessonResultNext, "Next"},
    {S::LessonList, "Lesson List"},
};
constexpr std::pair<BottomTabBarTab, std::string_view> Tabs[] = {
    {BottomTabBarTab::Catalogue, "Catalog"},
    {BottomTabBarTab::Records, "My Music"},
    {BottomTabBarTab::Settings, "More"},
};
constexpr std::pair<FXStatus, std::string_view> FxStatuses[] = {{FXStatus::Displayed, "Displayed"},
                                                                {FXStatus::Hidden, "Hidden"}};
constexpr std::pair<LessonDismissReason, std::string_view> LessonDismissReasons[] = {
    {LessonDismissReason::BackGorrin, "Back Gorrin"},
    {LessonDismissReason::PlayLesson, "Play Lesson"},
    {LessonDismissReason::BackToCatalog, "back_catalog"},
};
constexpr std::pair<LessonResultEnum, std::string_view> LessonResults[] = {{LessonResultEnum::Success, "Success"},
                                                                           {LessonResultEnum::Failed, "Failed"}};
constexpr std::pair<FtueModalDismissReason, std::string_view> FtueReasons[] = {
    {FtueModalDismissReason::PositiveButtonClicked, "yes"},
    {FtueModalDismissReason::NegativeButtonClicked, "no"},
};
using FX = EventEnums::FxFilterAnalytics;
constexpr std::pair<FX, std::string_view> FxTypes[] = {
    {FX::Filter, "Filter"}, {FX::Flanger, "Flanger"}, {FX::Reverb, "Reverb"}, {FX::Delay, "Delay"}};
using Slide = EventEnums::CustomOnboardingSlide;
constexpr std::pair<Slide, std::string_view> SlideNames[] = {{Slide::WelcomeScreen, "WelcomeScreen"},
                                                             {Slide::CategorySelection, "CategorySelection"},
                                                             {Slide::ExclusiveContent, "ExclusiveContent"}};
// SendCustomOnboardingSlideDisplayed looks a slide up both in this table and in SlideNames, so a
// new slide needs a row in each; missing from either one, it throws and no event is sent.
constexpr std::pair<Slide, std::string_view> SlideNumbers[] = {{Slide::WelcomeScreen, "onboarding_slide_1"},
                                                               {Slide::CategorySelection, "onboarding_slide_2"},
                                                               {Slide::ExclusiveContent, "onboarding_slide_3"}};
// How the SDK is handed a banner type: the member's own name, as the platform writes an enum.
using Banner = EventEnums::BannerClickedEnum;
constexpr std::pair<Banner, std::string_view> BannerNames[] = {{Banner::CrossPromo, "CrossPromo"},
                                                               {Banner::NewContent, "NewContent"}};

// Durations are sent as text with exactly two decimals: 2.5 becomes "2.50" and 0 becomes "0.00".
std::string Seconds(float duration) { return fmt::format("{:.2f}", duration); }

}  // namespace

// RecordScreen is handled before the lookup because its text depends on the flag: true gives
// "Recently Played", false gives "My Music". It has no row in OriginTexts, so without this branch
// it would throw. The flag has no effect on other origins.
std::string AmplitudeSenderImpl::FormatNavigationOrigin(Origin origin, bool interpretRecordAsRecently) {
  if (origin == S::RecordScreen) return interpretRecordAsRecently ? "Recently Played" : "My Music";
  return Lookup(OriginTexts, origin, "origin");
}

std::string AmplitudeSenderImpl::FormatStartLessonOrigin(Origin origin) {
  return Lookup(StartLessonOrigins, origin, "origin");
}

// --- the four SDK calls --------------------------------------------------------------------------------------

void AmplitudeSenderImpl::Defer(std::function<void()> call) {
  // The limit is checked before adding, so the list holds at most 1000 calls and the oldest are
  // the ones kept. A method that makes two calls can be split by it: with 999 waiting,
  // SendUserRecordStarted keeps its event and drops its counter.
  if (_waitingForReady.size() >= MaxWaitingCalls) {
    // The increment is part of the test so that every drop is counted but only the first one, when
    // the old count is 0, writes a warning.
    if (_dropped++ == 0)
      host::log::Warn("[Analytics] no product-analytics SDK after {} calls; later calls are dropped", MaxWaitingCalls);
    return;
  }
  _waitingForReady.push_back(std::move(call));
}

// Returning the result of the void SDK call ends the method on the attached path, so the name is
// moved only once: either into the SDK call or into the closure below.
void AmplitudeSenderImpl::SendEvent(std::string eventName) {
  if (_amplitude) return _amplitude->LogEvent(std::move(eventName));
  // The closure calls SendEvent again instead of the SDK itself, so the pointer is read at replay
  // time, when it is set. The captured name is const inside the lambda and is therefore copied,
  // not moved, on replay.
  Defer([this, eventName = std::move(eventName)] { SendEvent(eventName); });
}

void AmplitudeSenderImpl::SendEvent(std::string eventName, Properties eventData) {
  if (_amplitude) return _amplitude->LogEvent(std::move(eventName), std::move(eventData));
  // The property map is built and its enum texts are looked up before this point, so a bad value
  // throws at the caller and never from a waiting call.
  Defer(
      [this, eventName = std::move(eventName), eventData = std::move(eventData)] { SendEvent(eventName, eventData); });
}

// Counters wait in the same list as events, which keeps an event and the counter that follows it
// next to each other on replay.
void AmplitudeSenderImpl::IncrementUserProperty(std::string userProperty, int64_t incremental) {
  if (_amplitude) return _amplitude->IncrementUserProperty(std::move(userProperty), incremental);
  Defer([this, userProperty = std::move(userProperty), incremental] {
    IncrementUserProperty(userProperty, incremental);
  });
}

void AmplitudeSenderImpl::SetUserProperty(std::string userProperty, bool propertyValue) {
  if (_amplitude) return _amplitude->SetUserProperty(std::move(userProperty), propertyValue);
  Defer(
      [this, userProperty = std::move(userProperty), propertyValue] { SetUserProperty(userProperty, propertyValue); });
}

void AmplitudeSenderImpl::SetSdkReference(host::sdk::ProductAnalytics* apiReference) {
  // Lets a caller pass on the result of a failed or disabled setup without losing the waiting
  // calls or an SDK attached earlier.
  if (!apiReference) return;
  // Must come before the replay: the waiting closures go back through SendEvent and its siblings,
  // which would queue them again while this pointer is null.
  _amplitude = apiReference;
  // The exchange empties the member before the first call runs, so the loop walks a list of its
  // own that nothing can grow or shrink. Attaching another SDK later finds the list empty and only
  // changes where new calls go.
  for (auto& call : std::exchange(_waitingForReady, {})) call();
}

// --- operations ----------------------------------------------------------------------------------------------

void AmplitudeSenderImpl::SendOpenAppEvent() {
  auto& preferences = host::io::Preferences::Shared();
  // A stored key from this run or an earlier one ends the method before the event, so first_open
  // is not repeated.
  if (preferences.HasKey(FirstSessionDoneKey)) return;
  SendEvent("first_open");
  preferences.SetInt(FirstSessionDoneKey, 1);
  preferences.Save();
}

void AmplitudeSenderImpl::SendEnterAppEvent() {
  auto& preferences = host::io::Preferences::Shared();
  // Uses a key separate from first_open, so each of the two events is sent once independently of
  // the other.
  if (preferences.HasKey(FirstAppEnterKey)) return;
  SendEvent("enter_app");
  preferences.SetInt(FirstAppEnterKey, 1);
  preferences.Save();
}

void AmplitudeSenderImpl::SendTapBarSwitch(BottomTabBarTab choice) {
  // The message carries the numeric value because the exception is the only trace of an unknown
  // tab: a value of 7 with no row gives "Unknown tab 7".
  SendEvent("user_tapbar_clicked",
            {{"tapbar_item_click", Lookup(Tabs, choice, "Unknown tab " + std::to_string(static_cast<int>(choice)))}});
}

void AmplitudeSenderImpl::SendUserRecordStarted(const std::string& samplePackId) {
  SendEvent("user_record_started", {{"sample_pack_id", samplePackId}});
  // A user property that grows by one per started recording, beside the event that names the pack.
  // SendUserRecordStopped has no counter of its own.
  IncrementUserProperty("record_started", 1);
}

void AmplitudeSenderImpl::SendUserRecordStopped(const std::string& samplePackId, float recordDuration) {
  SendEvent("user_record_stopped", {{"sample_pack_id", samplePackId}, {"record_duration", Seconds(recordDuration)}});
}

void AmplitudeSenderImpl::SendUserRecordShared(const std::string& samplePackId) {
  SendEvent("user_record_shared", {{"sample_pack_id", samplePackId}});
}

void AmplitudeSenderImpl::SendSamplePackLoaded(const std::string& samplePackId) {
  // The key here is "Sample Pack id", while most events use "sample_pack_id"; searches over the
  // reported data have to use the spelling of each event.
  SendEvent("pack_on_gorrin_screen_loaded", {{"Sample Pack id", samplePackId}});
  IncrementUserProperty("sample_pack_loaded", 1);
}

void AmplitudeSenderImpl::SendAudioPackPreviewed(const std::string& samplePackId) {
  SendEvent("audio_pack_previewed", {{"sample_pack_id", samplePackId}});
}

void AmplitudeSenderImpl::SendLessonStart(const std::string& samplePackId, const std::string& lessonId, Origin origin) {
  // FormatStartLessonOrigin runs while the arguments are built, so an origin it rejects leaves
  // neither the event nor the lessons_started count behind.
  SendEvent("lesson_started",
            {{"sample_pack_id", samplePackId}, {"lesson_id", lessonId}, {"from", FormatStartLessonOrigin(origin)}});
  IncrementUserProperty("lessons_started", 1);
}

void AmplitudeSenderImpl::SendLessonListDisplayed() { SendEvent("lesson_list_displayed"); }

void AmplitudeSenderImpl::SendLessonListDismissed(const std::string& samplePackId,
                                                  const std::optional<std::string>& lessonId,
                                                  LessonDismissReason reason) {
  Properties properties = {{"reason", Lookup(LessonDismissReasons, reason, "reason")},
                           {"sample_pack_id", samplePackId}};
  // Added afterwards because the initializer list above cannot leave out an entry; the list may be
  // dismissed with no lesson picked.
  if (lessonId) properties.emplace_back("lesson_id", *lessonId);
  SendEvent("lesson_list_dismiss", std::move(properties));
}

void AmplitudeSenderImpl::SendLessonResultClickNext(const std::string& samplePackId, const std::string& lessonId) {
  SendEvent("next_lesson", {{"sample_pack_id", samplePackId}, {"lesson_id", lessonId}});
}

void AmplitudeSenderImpl::SendLessonResultClickRetry(const std::string& samplePackId, const std::string& lessonId) {
  SendEvent("retry_lesson", {{"sample_pack_id", samplePackId}, {"lesson_id", lessonId}});
}

void AmplitudeSenderImpl::SendClickBackToCatalog() { SendEvent("back_catalog"); }
void AmplitudeSenderImpl::SendClickBackToLessonList() { SendEvent("back_lesson_list"); }

void AmplitudeSenderImpl::SendLessonReport(const std::string& samplePackId, const std::string& lessonId,
                                           LessonResultEnum score) {
  SendEvent(
      "lesson_report",
      {{"sample_pack_id", samplePackId}, {"lesson_id", lessonId}, {"score", Lookup(LessonResults, score, "score")}});
  // Grows for Success and Failed alike, so it counts lessons that reached a result, not lessons
  // passed.
  IncrementUserProperty("lessons_finished", 1);
}

void AmplitudeSenderImpl::SendUserLeaveLesson() { SendEvent("user_leave_lesson"); }

void AmplitudeSenderImpl::SendFreePadDisplayed(const std::string& samplePackId) {
  SendEvent("gorrin_displayed", {{"sample_pack_id", samplePackId}});
}

void AmplitudeSenderImpl::SendFreePadDismiss(const std::string& samplePackId, int actionCount, float duration,
                                             Origin reason) {
  // The false flag makes RecordScreen read "My Music" here. The brace conversion widens the int to
  // the 64-bit integer type without narrowing, so the count stays a number, while the duration is
  // sent as text.
  SendEvent("gorrin_dismiss", {{"sample_pack_id", samplePackId},
                               {"reason", FormatNavigationOrigin(reason, false)},
                               {"number_of_loop_activated", int64_t{actionCount}},
                               {"duration", Seconds(duration)}});
}

void AmplitudeSenderImpl::SendGorrinStopped() { SendEvent("gorrin_stopped"); }

void AmplitudeSenderImpl::FXButtonClicked(FXStatus fxStatus) {
  SendEvent("fx_button_clicked", {{"fx_displayed", Lookup(FxStatuses, fxStatus, "fxStatus")}});
}

void AmplitudeSenderImpl::FXTypeClicked(E::FxFilterAnalytics fxType) {
  SendEvent("fx_type_clicked", {{"fx_type", Lookup(FxTypes, fxType, "fxType")}});
}

void AmplitudeSenderImpl::SendSamplePackCompleted(const std::string& samplePackId) {
  SendEvent("pack_completed", {{"sample_pack_id", samplePackId}});
  // The counter follows the event and does not depend on the pack, so completing the same pack
  // twice adds two.
  IncrementUserProperty("sample_pack_completed", 1);
}

void AmplitudeSenderImpl::SendInterstitialDisplayed(const std::string& source, bool displayed) {
  SendEvent("interstitial_displayed", {{"from", source}, {"displayed", displayed}});
  IncrementUserProperty("interstitial_displayed", 1);
}

void AmplitudeSenderImpl::SendRewardedVideoRequested() { SendEvent("rewarded_video_requested"); }

void AmplitudeSenderImpl::SendRewardedVideoClosed(bool obtainedReward) {
  SendEvent("rewarded_closed", {{"obtained_reward", obtainedReward}});
}

void AmplitudeSenderImpl::SendRewardedVideoDisplayed() {
  SendEvent("rewarded_video_displayed");
  IncrementUserProperty("rewarded_video_displayed", 1);
}

void AmplitudeSenderImpl::SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) {
  // The type is looked up first, so an unknown banner throws before anything is sent. The pack id
  // is then appended only when there is one.
  Properties properties = {{"Type", Lookup(BannerNames, type, "type")}};
  if (samplePackId) properties.emplace_back("Sample pack id", *samplePackId);
  SendEvent("Banner Clicked", std::move(properties));
}

void AmplitudeSenderImpl::SendFtueModalDisplayed() { SendEvent("ftue_modal_displayed"); }

void AmplitudeSenderImpl::SendFtueModalDismissed(FtueModalDismissReason reason) {
  SendEvent("ftue_modal_dismiss", {{"reason", Lookup(FtueReasons, reason, "reason")}});
}

void AmplitudeSenderImpl::SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) {
  SendEvent("onboarding_slide_displayed",
            {{"name", Lookup(SlideNames, slide, "slide")}, {"number", Lookup(SlideNumbers, slide, "slide")}});
}

void AmplitudeSenderImpl::SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) {
  // The whole selection goes into one property as a list of strings, in the caller's order; an
  // empty selection still sends the event.
  SendEvent("selected_categories", {{"categories", selectedCategories}});
}

// Fetches the instance for the project, applies both options and then initializes it, so the
// settings are in place before Initialize runs. It attaches nothing: events keep waiting until the
// pointer reaches SetSdkReference.
host::sdk::ProductAnalytics* AmplitudeInitializer::GetAmplitudeSender(const std::string& projectId,
                                                                      const std::string& apiKey, bool sessionEvents,
                                                                      bool useIdfa) {
  auto& instance = host::sdk::ProductAnalytics::Instance(projectId);
  instance.SetTrackingSessionEvents(sessionEvents);
  // False makes no call at all, so the instance keeps whatever device id choice it already has.
  if (useIdfa) instance.UseAdvertisingIdForDeviceId();
  instance.Initialize(apiKey);
  return &instance;
}

}  // namespace TreskScripts::Event
