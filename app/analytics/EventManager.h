/*
 * Splits event reporting into an abstract set of operations and one implementation that forwards
 * to a borrowed sender. Callers pass ids, enumerators and measurements; the implementation turns
 * them into a value text and picks one of two routes, a typed event through SendEvent or a named
 * activity report. The operations do not depend on each other and no session is tracked, so pairs
 * such as begin and end, or displayed and dismissed, are the caller's to keep in step. The one
 * thing remembered between calls is that onboarding was reported, and that is kept in the stored
 * preferences, not in the object.
 */
#pragma once
// The application's one entry for events to the event backend: one operation per user action, each turned into an
// event type and a value text (a typed event) or an activity report, and handed to the event sender. Delivery
// failures never reach callers. Main thread.
#include "app/analytics/EventEnums.h"
#include "app/analytics/EventTypeApp.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/shell/navigation/ScreenNavigation.h"
#include "kits/event-kit/EventSender.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::Event {

// Purely abstract, so code that reports events depends on neither the sender nor the JSON layer
// and can be given another implementation. The aliases E and Origin are public and inherited,
// which lets the implementation use the same short names.
class EventManager {
 public:
  using E = EventEnums;
  using Origin = Common::ScreenNavigationEnum;

  // Virtual so that an implementation can be destroyed through a pointer to this class.
  virtual ~EventManager() = default;
  // The general route for typed events: the value goes on exactly as passed, so a caller that
  // wants JSON has to build the text first. Both strings are taken by value so they can be moved
  // onwards.
  virtual void SendEvent(std::string eventType, std::string value) = 0;
  // Ownership is shared: the pointer is handed to the sender and the manager keeps no copy.
  virtual void AddInterceptor(std::shared_ptr<QUV::Kit::EventKit::EventInterceptor> interceptor) = 0;
  virtual void SendApplicationStartEvent() = 0;
  // Once per installation, however often the onboarding ends.
  virtual void OnboardingCompleted(const std::string& placementKey, const std::string& navigationPackId,
                                   const std::string& navigationGraphId) = 0;
  // Only the id of the pack is reported. A source missing from the mapping table throws
  // std::out_of_range, and nothing is sent.
  virtual void SendPackLoad(const Gorrin::GorrinSamplePack& samplePack, E::SamplePackClickedFrom from) = 0;
  // The identifier itself is the value text, without a JSON object around it.
  virtual void SendUiClickEvent(const std::string& buttonIdentifier) = 0;
  virtual void SendUserTapbarClickedEvent(E::UserTapbarClickedEventTarget target) = 0;
  virtual void SendGdprConsentDisplayedEvent(const std::string& screenSourceShow) = 0;
  // Reports that the pop-up closed, and why. The two click operations below report the button
  // press as events of their own; none of the three calls another, so the caller makes each call
  // it wants reported.
  virtual void SendGdprConsentDismissEvent(const std::string& screenSourceShow,
                                           E::GdprPopUpDismissEventReason reason) = 0;
  virtual void SendGdprConsentAcceptedClickEvent(const std::string& screenSourceShow) = 0;
  virtual void SendGdprConsentDeclinedClickEvent(const std::string& screenSourceShow) = 0;
  virtual void SendUserRecordStartedEvent() = 0;
  virtual void SendUserRecordStoppedEvent() = 0;
  virtual void SendUserRecordFailedEvent() = 0;
  virtual void SendUserRecordPlayedEvent(E::UserRecordPlayedEventSource source, const std::string& recordId) = 0;
  // The duration is passed on as given, with no conversion or range check.
  virtual void SendPopUpRecordDismissEvent(E::PopUpRecordDismissEventAction action, const std::string& recordId,
                                           float duration) = 0;
  virtual void SendUserRecordSharedEvent(E::UserRecordSharedEventSource source, const std::string& recordId) = 0;
  virtual void SendUserRecordRenamedEvent() = 0;
  virtual void SendUserClickRecordFirstTrackEvent() = 0;
  virtual void SendAudioPackPreviewedEvent(const std::string& packId) = 0;
  // The origin goes out as the text that ScreenNavigation gives for the enumerator.
  virtual void SendStartLesson(const std::string& samplePackId, const std::string& lessonId, Origin origin) = 0;
  virtual void SendLessonPadBackToFreePad() = 0;
  virtual void SendLessonPadBackToLessonList() = 0;
  // Passes both arguments straight to the sender; the manager neither calls nor stores the
  // callback.
  virtual void EnableTrackingTransparency(bool enabled, QUV::Kit::EventKit::EventSender::AttFlowCallback callback) = 0;
  virtual void SendModalFirstXpDisplayed() = 0;
  virtual void SendModalFirstXpDismiss(bool userAnswer) = 0;
  virtual void SendCatalogueGenreSeeAllEvent(const std::string& categoryId) = 0;
  // Reported under the name "pack_on_gorrin_screen_loaded". It is separate from SendPackLoad,
  // which sends "load_sample_pack_on_pad_screen" with the source of the load.
  virtual void SendPackLoadedFromCatalogEvent(const std::string& packId) = 0;
  virtual void SendCatalogueBtnGorrinEvent() = 0;
  virtual void SendGorrinDisplayedEvent(const std::string& packId) = 0;
  virtual void SendGorrinBtnCatalogEvent() = 0;
  // Uses the same "nb_actions" and "duration" keys as SendFreePadUsageEnd, but is an activity
  // report and names no pack.
  virtual void SendGorrinDismissEvent(int nbActions, float duration) = 0;
  virtual void SendGorrinDeckSwitchedEvent(E::GorrinDeckSwitchedEventValue value) = 0;
  virtual void SendGorrinStoppedEvent() = 0;
  // True reports that the effects are now shown, false that they are hidden.
  virtual void FxButtonClicked(bool display) = 0;
  virtual void FxFilterChosen(E::FxFilterAnalytics filter) = 0;
  virtual void SendLessonListDisplayed() = 0;
  // Without a lesson (the list was left, not a lesson chosen) "lesson_id" is null.
  virtual void SendLessonListDismissed(E::LessonListDismissReason dissmissReason,
                                       const std::optional<std::string>& lessonId, const std::string& packId) = 0;
  virtual void SendLessonStarted(const std::string& lessonId, const std::string& packId) = 0;
  // Each call sends a report; repeated reports for the same lesson are not merged.
  virtual void SendLessonReport(const std::string& lessonId, const std::string& packId, E::LessonScore lessonScore) = 0;
  virtual void SendLessonResultDisplayed() = 0;
  virtual void SendUserLeaveLesson() = 0;
  virtual void SendLessonResultDismissed(E::LessonResultDismissReason dismissReason) = 0;
  virtual void SendLessonPackCompleted(const std::string& packId) = 0;
  // Marks the start only. The manager does not time or count anything, so the caller measures the
  // stretch and passes the totals to SendFreePadUsageEnd.
  virtual void SendFreePadUsageBegin() = 0;
  virtual void SendFreePadUsageEnd(const FreePadUsageEventData& eventData, const std::string& samplePackId) = 0;
  // Without a pack the key "sample_pack_id" is left out altogether, unlike the null "lesson_id" of
  // SendLessonListDismissed. A type missing from the mapping table throws std::out_of_range.
  virtual void SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) = 0;
  virtual void SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) = 0;
  // The selection goes out as one JSON array in the given order; an empty selection still sends
  // the event, with an empty array.
  virtual void SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) = 0;
  virtual void SendFtueModalDisplayed() = 0;
  virtual void SendFtueModalDismissed(FtueModalDismissReason reason) = 0;
};

// Forwards each operation to the sender and holds nothing besides that pointer, so two instances
// on the same installation share the onboarding mark through the preferences.
class EventManagerImpl final : public EventManager {
 public:
  // Preferences key that marks onboarding as reported. Its presence is what counts, not its value.
  // Changing the text would make installations that already reported send the report once more.
  static constexpr std::string_view FirstAppEnterKey = "vuq_1st_app_enter";

  // The sender must outlive this.
  explicit EventManagerImpl(QUV::Kit::EventKit::EventSender* sender);

  void SendEvent(std::string eventType, std::string value) override;
  void AddInterceptor(std::shared_ptr<QUV::Kit::EventKit::EventInterceptor> interceptor) override;
  void SendApplicationStartEvent() override;
  void OnboardingCompleted(const std::string& placementKey, const std::string& navigationPackId,
                           const std::string& navigationGraphId) override;
  void SendPackLoad(const Gorrin::GorrinSamplePack& samplePack, E::SamplePackClickedFrom from) override;
  void SendUiClickEvent(const std::string& buttonIdentifier) override;
  void SendUserTapbarClickedEvent(E::UserTapbarClickedEventTarget target) override;
  void SendGdprConsentDisplayedEvent(const std::string& screenSourceShow) override;
  void SendGdprConsentDismissEvent(const std::string& screenSourceShow, E::GdprPopUpDismissEventReason reason) override;
  void SendGdprConsentAcceptedClickEvent(const std::string& screenSourceShow) override;
  void SendGdprConsentDeclinedClickEvent(const std::string& screenSourceShow) override;
  void SendUserRecordStartedEvent() override;
  void SendUserRecordStoppedEvent() override;
  void SendUserRecordFailedEvent() override;
  void SendUserRecordPlayedEvent(E::UserRecordPlayedEventSource source, const std::string& recordId) override;
  void SendPopUpRecordDismissEvent(E::PopUpRecordDismissEventAction action, const std::string& recordId,
                                   float duration) override;
  void SendUserRecordSharedEvent(E::UserRecordSharedEventSource source, const std::string& recordId) override;
  void SendUserRecordRenamedEvent() override;
  void SendUserClickRecordFirstTrackEvent() override;
  void SendAudioPackPreviewedEvent(const std::string& packId) override;
  void SendStartLesson(const std::string& samplePackId, const std::string& lessonId, Origin origin) override;
  void SendLessonPadBackToFreePad() override;
  void SendLessonPadBackToLessonList() override;
  void EnableTrackingTransparency(bool enabled, QUV::Kit::EventKit::EventSender::AttFlowCallback callback) override;
  void SendModalFirstXpDisplayed() override;
  void SendModalFirstXpDismiss(bool userAnswer) override;
  void SendCatalogueGenreSeeAllEvent(const std::string& categoryId) override;
  void SendPackLoadedFromCatalogEvent(const std::string& packId) override;
  void SendCatalogueBtnGorrinEvent() override;
  void SendGorrinDisplayedEvent(const std::string& packId) override;
  void SendGorrinBtnCatalogEvent() override;
  void SendGorrinDismissEvent(int nbActions, float duration) override;
  void SendGorrinDeckSwitchedEvent(E::GorrinDeckSwitchedEventValue value) override;
  void SendGorrinStoppedEvent() override;
  void FxButtonClicked(bool display) override;
  void FxFilterChosen(E::FxFilterAnalytics filter) override;
  void SendLessonListDisplayed() override;
  void SendLessonListDismissed(E::LessonListDismissReason dissmissReason, const std::optional<std::string>& lessonId,
                               const std::string& packId) override;
  void SendLessonStarted(const std::string& lessonId, const std::string& packId) override;
  void SendLessonReport(const std::string& lessonId, const std::string& packId, E::LessonScore lessonScore) override;
  void SendLessonResultDisplayed() override;
  void SendUserLeaveLesson() override;
  void SendLessonResultDismissed(E::LessonResultDismissReason dismissReason) override;
  void SendLessonPackCompleted(const std::string& packId) override;
  void SendFreePadUsageBegin() override;
  void SendFreePadUsageEnd(const FreePadUsageEventData& eventData, const std::string& samplePackId) override;
  void SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) override;
  void SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) override;
  void SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) override;
  void SendFtueModalDisplayed() override;
  void SendFtueModalDismissed(FtueModalDismissReason reason) override;

 private:
  // Borrowed and not deleted here. It is set in the constructor, not reassigned later, and
  // dereferenced by the operations without a further check.
  QUV::Kit::EventKit::EventSender* _sender;
};

}  // namespace TreskScripts::Event
