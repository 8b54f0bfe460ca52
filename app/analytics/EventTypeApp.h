/*
 * Declares the closed set of event types and the one function that gives the wire name of each.
 * Callers pass the enumerator around and ask for its text through the static method, so no object
 * is needed.
 */
#pragma once
// The event types of the application's typed events, with their wire names.
#include <string>

namespace TreskScripts::Event {

// The numeric values follow from the order of declaration, starting at 0, so inserting an
// enumerator shifts those after it. The wire names are looked up by enumerator and do not change
// with such a shift.
enum class EventTypeApp {
  ApplicationStart,
  CustomRatingPopupDisplayed,
  CustomRatingPopupClickOk,
  CustomRatingPopupClickNoThanks,
  SamplePackLoad,
  LessonReport,
  LessonPreviewStart,
  LessonStartClicked,
  LessonResultDisplay,
  LessonResultDismiss,
  TimeSpentInLesson,
  AdditionalContentSynchronizationError,
  SamplePackDownloaderError,
  UiClickEvent,
  BottomBarClicked,
  ViewDisplay,
  ButtonPressed,
  RecordStart,
  RecordStop,
  RecordFailed,
  RecordPlayPreview,
  RecordDismissPendingPopup,
  RecordShared,
  RecordRenamed,
  RecordFirstRecord,
  PlayPreview,
  PackDownloadStart,
  PackDownloadEnd,
  PreviewDownloadStart,
  PreviewDownloadEnd,
  CatalogueDownloadStart,
  CatalogueDownloadEnd,
  InitDynamicViewStart,
  InitDynamicViewEnd,
  StartLesson,
  QuitLesson,
  BackFromLesson,
  // The wire names of the two FreePad events carry a prefix that the enumerators lack, as in
  // "user_play_free_pad_display".
  FreePadDisplay,
  FreePadDismiss,
  CatalogButtonGorrin,
  SamplePackSuggestionDisplayed,
  SamplePackSuggestionDismiss,
  SuggestionScroll,
  ModalFirstXpDisplayed,
  ModalFirstXpDismiss,
  PushOptinNativeDisplayed,
  PushOptinNativeDismiss,
  PushOptinCustomDispalyed,
  PushOptinCustomDismiss,
  PushReminderSchedule,
  OpenAppFromNotification,
  CancelUnfinishedLessonNotification,
  GdprPopupDismiss,
  GdprPopupDisplayed,
  BannerClicked,
};

struct EventTypeExtensions {
  // std::invalid_argument "Unknown EventType" for a value outside the enum.
  static std::string StringValue(EventTypeApp type);
};

}  // namespace TreskScripts::Event
