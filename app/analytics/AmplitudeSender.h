/*
 * Declares the analytics interface that application code calls and the implementation that turns
 * each call into a named event, sometimes with a counter. Public methods translate enums to text
 * and build the property map, then go through the small private senders, which either call the
 * attached SDK or hand a closure to Defer. SetSdkReference switches between the two states: before
 * it, calls gather in the waiting list; after it, they go straight through. AmplitudeInitializer
 * prepares an SDK instance but does not attach it, so its result still has to be passed to
 * SetSdkReference.
 */
#pragma once
// The application's product-analytics facade: named events with property maps and counters in user properties.
// The SDK is optional; until an instance is attached every call waits in a list, replayed in order when it comes.
// Main thread.
#include "app/analytics/EventEnums.h"
#include "app/shell/navigation/ScreenNavigation.h"
#include "host/sdk/ProductAnalytics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::Event {

// Callers see only this interface, so they need not know whether an SDK is attached. Methods
// taking an enum throw std::out_of_range in the implementation when the value has no text in its
// table.
class AmplitudeSender {
 public:
  using E = EventEnums;
  using Origin = Common::ScreenNavigationEnum;

  virtual ~AmplitudeSender() = default;
  // A null reference changes nothing; the first real one receives every waiting call, in order.
  virtual void SetSdkReference(host::sdk::ProductAnalytics* apiReference) = 0;
  // Sends at most once for as long as the stored preference key exists; later calls return without
  // an event. SendEnterAppEvent works the same way with its own key.
  virtual void SendOpenAppEvent() = 0;
  virtual void SendEnterAppEvent() = 0;
  virtual void SendTapBarSwitch(BottomTabBarTab choice) = 0;
  virtual void SendUserRecordStarted(const std::string& samplePackId) = 0;
  virtual void SendUserRecordStopped(const std::string& samplePackId, float recordDuration) = 0;
  virtual void SendUserRecordShared(const std::string& samplePackId) = 0;
  virtual void SendSamplePackLoaded(const std::string& samplePackId) = 0;
  virtual void SendAudioPackPreviewed(const std::string& samplePackId) = 0;
  // The origin must be LessonResultRestart, LessonResultNext or LessonList. Another value, even
  // one that is valid for SendFreePadDismiss, throws before anything is sent or counted.
  virtual void SendLessonStart(const std::string& samplePackId, const std::string& lessonId, Origin origin) = 0;
  virtual void SendLessonListDisplayed() = 0;
  // With no lessonId the event goes out without a lesson_id property, rather than with an empty
  // one.
  virtual void SendLessonListDismissed(const std::string& samplePackId, const std::optional<std::string>& lessonId,
                                       LessonDismissReason reason) = 0;
  virtual void SendLessonResultClickNext(const std::string& samplePackId, const std::string& lessonId) = 0;
  virtual void SendLessonResultClickRetry(const std::string& samplePackId, const std::string& lessonId) = 0;
  virtual void SendClickBackToCatalog() = 0;
  virtual void SendClickBackToLessonList() = 0;
  virtual void SendLessonReport(const std::string& samplePackId, const std::string& lessonId,
                                LessonResultEnum score) = 0;
  virtual void SendUserLeaveLesson() = 0;
  virtual void SendFreePadDisplayed(const std::string& samplePackId) = 0;
  // The reason is an origin with a navigation text; RecordScreen is reported as "My Music". The
  // action count travels as a number, the duration as text with two decimals.
  virtual void SendFreePadDismiss(const std::string& samplePackId, int actionCount, float duration, Origin reason) = 0;
  virtual void SendGorrinStopped() = 0;
  virtual void FXButtonClicked(FXStatus fxStatus) = 0;
  virtual void FXTypeClicked(E::FxFilterAnalytics fxType) = 0;
  virtual void SendSamplePackCompleted(const std::string& samplePackId) = 0;
  virtual void SendInterstitialDisplayed(const std::string& source, bool displayed) = 0;
  virtual void SendRewardedVideoRequested() = 0;
  virtual void SendRewardedVideoClosed(bool obtainedReward) = 0;
  // The pack id is optional: when it is absent, its property is left out of the event.
  virtual void SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) = 0;
  virtual void SendFtueModalDisplayed() = 0;
  virtual void SendFtueModalDismissed(FtueModalDismissReason reason) = 0;
  virtual void SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) = 0;
  virtual void SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) = 0;
};

// Holds the SDK pointer and the waiting list. Waiting closures capture this, so they act on the
// very object that queued them; a copied or moved sender would carry closures that still point to
// the first one.
class AmplitudeSenderImpl final : public AmplitudeSender {
 public:
  // Only the presence of this key is tested, never its value. Renaming it would make existing
  // installations send first_open again.
  static constexpr std::string_view FirstSessionDoneKey = "ampl_1st_session_done";
  static constexpr std::string_view FirstAppEnterKey = "ampl_1st_app_enter";
  // Calls kept while no SDK is attached; later ones are dropped (and counted) so that a process that never
  // attaches one does not grow without end.
  static constexpr size_t MaxWaitingCalls = 1000;

  void SetSdkReference(host::sdk::ProductAnalytics* apiReference) override;
  void SendOpenAppEvent() override;
  void SendEnterAppEvent() override;
  void SendTapBarSwitch(BottomTabBarTab choice) override;
  void SendUserRecordStarted(const std::string& samplePackId) override;
  void SendUserRecordStopped(const std::string& samplePackId, float recordDuration) override;
  void SendUserRecordShared(const std::string& samplePackId) override;
  void SendSamplePackLoaded(const std::string& samplePackId) override;
  void SendAudioPackPreviewed(const std::string& samplePackId) override;
  void SendLessonStart(const std::string& samplePackId, const std::string& lessonId, Origin origin) override;
  void SendLessonListDisplayed() override;
  void SendLessonListDismissed(const std::string& samplePackId, const std::optional<std::string>& lessonId,
                               LessonDismissReason reason) override;
  void SendLessonResultClickNext(const std::string& samplePackId, const std::string& lessonId) override;
  void SendLessonResultClickRetry(const std::string& samplePackId, const std::string& lessonId) override;
  void SendClickBackToCatalog() override;
  void SendClickBackToLessonList() override;
  void SendLessonReport(const std::string& samplePackId, const std::string& lessonId, LessonResultEnum score) override;
  void SendUserLeaveLesson() override;
  void SendFreePadDisplayed(const std::string& samplePackId) override;
  void SendFreePadDismiss(const std::string& samplePackId, int actionCount, float duration, Origin reason) override;
  void SendGorrinStopped() override;
  void FXButtonClicked(FXStatus fxStatus) override;
  void FXTypeClicked(E::FxFilterAnalytics fxType) override;
  void SendSamplePackCompleted(const std::string& samplePackId) override;
  void SendInterstitialDisplayed(const std::string& source, bool displayed) override;
  void SendRewardedVideoRequested() override;
  void SendRewardedVideoClosed(bool obtainedReward) override;
  void SendBannerClicked(E::BannerClickedEnum type, const std::optional<std::string>& samplePackId) override;
  void SendFtueModalDisplayed() override;
  void SendFtueModalDismissed(FtueModalDismissReason reason) override;
  void SendCustomOnboardingSlideDisplayed(E::CustomOnboardingSlide slide) override;
  void SendOnboardingCategorySelected(const std::vector<std::string>& selectedCategories) override;
  // Declared here and not in AmplitudeSender, so a caller needs the concrete type to reach it.
  void SendRewardedVideoDisplayed();

  // std::out_of_range naming "origin" for an origin without a text.
  static std::string FormatNavigationOrigin(Origin origin, bool interpretRecordAsRecently);
  // Accepts fewer origins than FormatNavigationOrigin: just the three from which a lesson start is
  // reported. Others throw the same std::out_of_range.
  static std::string FormatStartLessonOrigin(Origin origin);

  // Counts SDK calls, not Send methods: SendUserRecordStarted adds two entries, one for the event
  // and one for its counter. Drops to zero once an SDK is attached.
  size_t WaitingCalls() const { return _waitingForReady.size(); }
  size_t DroppedCalls() const { return _dropped; }

 private:
  void SendEvent(std::string eventName);
  void SendEvent(std::string eventName, host::sdk::ProductAnalytics::Properties eventData);
  void IncrementUserProperty(std::string userProperty, int64_t incremental);
  void SetUserProperty(std::string userProperty, bool propertyValue);
  // Called by the senders below only while no SDK is attached; keeps the call or, at the limit,
  // drops and counts it.
  void Defer(std::function<void()> call);

  // Borrowed, not deleted here, so the SDK object must outlive its use by this sender. Once set it
  // never becomes null again, since SetSdkReference ignores null.
  host::sdk::ProductAnalytics* _amplitude = nullptr;
  std::vector<std::function<void()>> _waitingForReady;
  size_t _dropped = 0;
};

// Gets an SDK instance ready for a project. The returned pointer comes from a reference, so it is
// not null, and the caller does not own it.
struct AmplitudeInitializer {
  static host::sdk::ProductAnalytics* GetAmplitudeSender(const std::string& projectId, const std::string& apiKey,
                                                         bool sessionEvents, bool useIdfa);
};

}  // namespace TreskScripts::Event
