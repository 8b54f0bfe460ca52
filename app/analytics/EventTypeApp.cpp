/*
 * Turns an event type into the text that names it on the wire. A constant table pairs enumerators
 * with names, and the lookup walks it from the top and returns a copy of the first match. The
 * table is the sole source of the names: none is computed from an enumerator's spelling, so the
 * two can differ. No state changes here, so calls need no order.
 */
#include "app/analytics/EventTypeApp.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace TreskScripts::Event {

namespace {
using E = EventTypeApp;
// Each enumerator of EventTypeApp has one row here, and a new one needs its own row, since the
// lookup raises for a value that it does not find. The text is written out because it does not
// always follow the enumerator: UiClickEvent is "ui_click", and GdprPopupDismiss is
// "gdpr_pop_up_dismiss". Renaming an enumerator therefore leaves its wire name as it was.
constexpr std::pair<E, std::string_view> WireNames[] = {
    {E::ApplicationStart, "application_start"},
    {E::CustomRatingPopupDisplayed, "custom_rating_popup_displayed"},
    {E::CustomRatingPopupClickOk, "custom_rating_popup_click_ok"},
    {E::CustomRatingPopupClickNoThanks, "custom_rating_popup_click_no_thanks"},
    {E::SamplePackLoad, "sample_pack_load"},
    {E::LessonReport, "lesson_report"},
    {E::LessonPreviewStart, "lesson_preview_start"},
    {E::LessonStartClicked, "lesson_start_clicked"},
    {E::LessonResultDisplay, "lesson_result_display"},
    {E::LessonResultDismiss, "lesson_result_dismiss"},
    {E::TimeSpentInLesson, "time_spent_in_lesson"},
    {E::AdditionalContentSynchronizationError, "additional_content_synchronization_error"},
    {E::SamplePackDownloaderError, "sample_pack_downloader_error"},
    {E::UiClickEvent, "ui_click"},
    {E::BottomBarClicked, "bottom_bar_clicked"},
    {E::ViewDisplay, "view_display"},
    {E::ButtonPressed, "button_pressed"},
    {E::RecordStart, "record_start"},
    {E::RecordStop, "record_stop"},
    {E::RecordFailed, "record_failed"},
    {E::RecordPlayPreview, "record_play_preview"},
    {E::RecordDismissPendingPopup, "record_dismiss_pending_popup"},
    {E::RecordShared, "record_shared"},
    {E::RecordRenamed, "record_renamed"},
    {E::RecordFirstRecord, "record_first_record"},
    {E::PlayPreview, "play_preview"},
    {E::PackDownloadStart, "pack_download_start"},
    {E::PackDownloadEnd, "pack_download_end"},
    {E::PreviewDownloadStart, "preview_download_start"},
    {E::PreviewDownloadEnd, "preview_download_end"},
    {E::CatalogueDownloadStart, "catalogue_download_start"},
    {E::CatalogueDownloadEnd, "catalogue_download_end"},
    {E::InitDynamicViewStart, "init_dynamic_view_start"},
    {E::InitDynamicViewEnd, "init_dynamic_view_end"},
    {E::StartLesson, "start_lesson"},
    {E::QuitLesson, "quit_lesson"},
    {E::BackFromLesson, "back_from_lesson"},
    {E::FreePadDisplay, "user_play_free_pad_display"},
    {E::FreePadDismiss, "user_play_free_pad_dismiss"},
    {E::CatalogButtonGorrin, "catalog_button_gorrin"},
    {E::SamplePackSuggestionDisplayed, "sample_pack_suggestion_displayed"},
    {E::SamplePackSuggestionDismiss, "sample_pack_suggestion_dismiss"},
    {E::SuggestionScroll, "suggestion_scroll"},
    {E::ModalFirstXpDisplayed, "modal_first_xp_displayed"},
    {E::ModalFirstXpDismiss, "modal_first_xp_dismiss"},
    {E::PushOptinNativeDisplayed, "push_optin_native_displayed"},
    {E::PushOptinNativeDismiss, "push_optin_native_dismiss"},
    {E::PushOptinCustomDispalyed, "push_optin_custom_displayed"},
    {E::PushOptinCustomDismiss, "push_optin_custom_dismiss"},
    {E::PushReminderSchedule, "push_reminder_schedule"},
    {E::OpenAppFromNotification, "open_app_from_notification"},
    {E::CancelUnfinishedLessonNotification, "cancel_unfinished_lesson_notification"},
    {E::GdprPopupDismiss, "gdpr_pop_up_dismiss"},
    {E::GdprPopupDisplayed, "gdpr_pop_up_displayed"},
    {E::BannerClicked, "banner_clicked"},
};
}  // namespace

// Matches by value and not by position, so the order of the rows need not follow the enum. For
// RecordStop the scan passes the rows before it and returns "record_stop" as a string of its own,
// independent of the table.
std::string EventTypeExtensions::StringValue(EventTypeApp type) {
  for (const auto& [value, name] : WireNames)
    if (value == type) return std::string(name);
  // Reached when no row matches, as for an integer cast to the enum beyond its last enumerator.
  throw std::invalid_argument("Unknown EventType");
}

}  // namespace TreskScripts::Event
