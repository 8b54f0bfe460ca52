/*
 * Test doubles that the lesson screens can call for navigation, samples, the banner and previews.
 * Calls that would change something mostly add their own name to a list, so a test can compare
 * that list, order included, with what it expects. Getters hand back a held member or a
 * value-initialised result, and callbacks passed in are dropped. The state sits in public members:
 * a test sets the pack or the preview's loading switch beforehand, and clears the lists between
 * steps to see one step's calls alone. Nothing here locks, so all use must stay on one thread.
 */
#pragma once
// What the lesson screens talk to beyond the lesson game: a screen manager and a banner that keep the names of
// the calls they get, and a sample manager that holds one current pack. Main thread.
#include "app/ads/AdRequests.h"
#include "app/lessons/Lesson.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/shell/screens/ScreenManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace rondix::test {

// No method here shows or hides a node. After a screen asks to be hidden, only the name of the
// request exists, so a test that wants the screen gone must call that screen's own hide.
class CallingScreens final : public TreskScripts::Screen::ScreenManager {
 public:
  using ScreenNavigationEnum = TreskScripts::Screen::ScreenNavigationEnum;
  using TransitionOrientation = TreskScripts::Screen::TransitionOrientation;
  using Visibility = TreskScripts::Screen::Visibility;
  using ScreenBehaviour = TreskScripts::Screen::ScreenBehaviour;
  using ScreenVisibilityData = TreskScripts::Screen::ScreenVisibilityData;
  // Names in the order of arrival, duplicates kept. The list grows until a test clears it, so a
  // check of exact contents needs a clear just before the step.
  std::vector<std::string> calls;
  // Ids of the lessons passed to ShowPadScreenLesson, one entry per call. It is separate from the
  // names so that a test can tell which lesson was opened, and it must be cleared separately too.
  std::vector<std::string> lessonsOpened;
  void ShowPadScreenLesson(ScreenNavigationEnum, const Lesson& lesson, TransitionOrientation) override {
    calls.push_back("ShowPadScreenLesson");
    lessonsOpened.push_back(lesson.LessonId);
  }

  // Hands out the member itself, so subscribers stay attached as long as this object lives. None
  // of the methods here raises it; a show or hide call therefore tells subscribers nothing.
  host::Event<const ScreenVisibilityData&>& OnScreenVisibilityChanged() override { return _onScreenVisibilityChanged; }
  void ShowPadScreenFree(ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowPadScreenFree");
  }
  void HidePadScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HidePadScreen");
  }
  // The empty braces give a null pointer here and in GetBottomBar, so code under test that reaches
  // for either view gets none.
  ScreenBehaviour* GetPadScreen() override { return {}; }
  TreskScripts::Catalogue::BottomTabBar* GetBottomBar() override { return {}; }
  void ShowLessonsListScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowLessonsListScreen");
  }
  void HideLessonsListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideLessonsListScreen");
  }
  void ShowCatalogueScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowCatalogueScreen");
  }
  void HideCatalogueScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideCatalogueScreen");
  }
  Visibility GetCatalogueScreenVisibility() override { return {}; }
  void ShowNavigationBottomBar() override { calls.push_back("ShowNavigationBottomBar"); }
  void HideNavigationBottomBar() override { calls.push_back("HideNavigationBottomBar"); }
  // The retry callback is dropped with the other arguments. A test that needs a retry has to
  // trigger it by another way.
  void ShowLoadingScreen(ScreenNavigationEnum origin, TransitionOrientation orientation, bool displayRetry,
                         std::function<void()> retryCallback) override {
    calls.push_back("ShowLoadingScreen");
  }
  void HideLoadingScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideLoadingScreen");
  }
  void ShowSamplePackListScreen(const std::vector<std::string>& samplePacksIdsList, const std::string& title,
                                ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("ShowSamplePackListScreen");
  }
  void HideSamplePackListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideSamplePackListScreen");
  }
  void ShowSavedPerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                  TransitionOrientation orientation) override {
    calls.push_back("ShowSavedPerformanceScreen");
  }
  void HideSavedPerformanceScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override {
    calls.push_back("HideSavedPerformanceScreen");
  }
  void ShowEditPerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                 TransitionOrientation orientation) override {
    calls.push_back("ShowEditPerformanceScreen");
  }
  void HideEditPerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideEditPerformanceScreen");
  }
  void ShowRenamePerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                   TransitionOrientation orientation) override {
    calls.push_back("ShowRenamePerformanceScreen");
  }
  void HideRenamePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideRenamePerformanceScreen");
  }
  void ShowDeletePerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                   TransitionOrientation orientation) override {
    calls.push_back("ShowDeletePerformanceScreen");
  }
  void HideDeletePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideDeletePerformanceScreen");
  }
  void ShowLessonResult(ScreenNavigationEnum origin, const LessonResult& lessonResult,
                        TransitionOrientation orientation) override {
    calls.push_back("ShowLessonResult");
  }
  void HideLessonResult(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideLessonResult");
  }
  void DisplayClickScreen() override { calls.push_back("DisplayClickScreen"); }
  void HideClickScreen() override { calls.push_back("HideClickScreen"); }
  // Neither answer is ever given from here: both callbacks are discarded, and only the request is
  // noted.
  void ShowIncentivePopup(ScreenNavigationEnum origin, TransitionOrientation orientation,
                          std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked) override {
    calls.push_back("ShowIncentivePopup");
  }
  void HideIncentivePopup(ScreenNavigationEnum destination, TransitionOrientation orientation) override {
    calls.push_back("HideIncentivePopup");
  }
  host::Event<const ScreenVisibilityData&> _onScreenVisibilityChanged;
};

// The current pack is whatever the pack member points to, and no method changes it. Playback,
// loading and downloads are noted by name without effect on any state or event.
class OnePackSamples final : public TreskScripts::Sample::SampleManager {
 public:
  using SamplePackDownloadStatus = TreskScripts::Sample::SamplePackDownloadStatus;
  using PerformanceCreationCallback = TreskScripts::Sample::PerformanceCreationCallback;
  // Null means that no pack is current. A test assigns it directly, which raises no change event.
  Gorrin::GorrinSamplePackPtr pack;
  std::vector<std::string> calls;
  // The id is read from the pack at each call, so replacing the pack takes effect at once.
  std::optional<std::string> GetCurrentSamplePackId() override {
    return pack ? std::optional(pack->Id()) : std::nullopt;
  }
  // Only the current pack's id is known. Any other id throws, and so does every id while pack is
  // null; the null test comes first so that Id() is not called on nothing.
  Gorrin::GorrinSamplePackPtr GetSamplePack(const std::string& id) override {
    if (!pack || id != pack->Id()) throw std::invalid_argument("not in the catalogue: " + id);
    return pack;
  }

  host::Event<const std::string&>& CurrentSamplePackIdChangedEvent() override {
    return _currentSamplePackIdChangedEvent;
  }
  host::Event<const Gorrin::GorrinSample&, QUVAudio::SampleState>& SampleStateChangedEvent() override {
    return _sampleStateChangedEvent;
  }
  host::Event<const std::string&, SamplePackDownloadStatus>& SamplePackDownloadStatusChanged() override {
    return _samplePackDownloadStatusChanged;
  }
  // The return type is a reference, so there is no empty value to give back. Throwing makes an
  // unexpected use of the engine show up at the call.
  QUVAudio::AudioEngine& GetAudioEngineRef() override { throw std::logic_error("GetAudioEngineRef"); }
  void Update() override { calls.push_back("Update"); }
  void ApplicationActiveStatusChange(bool activeApplication) override {
    calls.push_back("ApplicationActiveStatusChange");
  }
  QUVAudio::SampleState GetSampleState(const Gorrin::GorrinSample& sample) override { return {}; }
  void StartSample(const Gorrin::GorrinSample& sample) override { calls.push_back("StartSample"); }
  // Notes the same name as the single-sample overload, and one entry for the whole vector: three
  // samples in one call still add one "StartSample".
  void StartSample(const std::vector<Gorrin::GorrinSample>& samples) override { calls.push_back("StartSample"); }
  void StopSample(const Gorrin::GorrinSample& sample) override { calls.push_back("StopSample"); }
  void StopAllSamples(bool keepSequencerRunning) override { calls.push_back("StopAllSamples"); }
  float GetOneShotDuration(const Gorrin::GorrinSample& sample) override { return {}; }
  // Asking for another pack leaves GetCurrentSamplePackId as it was and does not run
  // loadingCallback, so code that waits for the load stays waiting.
  void SetCurrentSamplePackId(const std::string& samplePackId, TreskScripts::Common::ScreenNavigationEnum origin,
                              std::function<void(bool success)> loadingCallback) override {
    calls.push_back("SetCurrentSamplePackId");
  }
  // Empty even while a pack is set; the pack can be reached only through GetSamplePack.
  std::vector<Gorrin::GorrinSamplePackPtr> GetAllSamplePacks() override { return {}; }
  void SetSampleState(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState) override {
    calls.push_back("SetSampleState");
  }
  // The download neither starts nor completes: completionCallback is not run and the status event
  // stays silent.
  void DownloadSamplePack(const Gorrin::GorrinSamplePackPtr& samplePack,
                          std::function<void(bool success)> completionCallback) override {
    calls.push_back("DownloadSamplePack");
  }
  SamplePackDownloadStatus GetSamplePackDownloadStatus(const Gorrin::GorrinSamplePackPtr& samplePack) override {
    return {};
  }
  Gorrin::GorrinSamplePackPtr GetDefaultSamplePack() override { return {}; }
  // The braces give false, whether or not a pack is set.
  bool IsSamplePackLoaded() override { return {}; }
  host::Event<const std::string&> _currentSamplePackIdChangedEvent;
  host::Event<const Gorrin::GorrinSample&, QUVAudio::SampleState> _sampleStateChangedEvent;
  host::Event<const std::string&, SamplePackDownloadStatus> _samplePackDownloadStatusChanged;
};

// Counts calls rather than keeping a visible state, so two Hide calls in a row give hidden == 2.
struct CountingBanner final : TreskScripts::Ads::Depreciated::IBannerManager {
  int shown = 0, hidden = 0;
  void Show() override { ++shown; }
  void Hide() override { ++hidden; }
};

// A preview that plays as soon as it is asked, or stays loading when told to.
struct InstantPreview final : TreskScripts::Audio::Preview::PreviewManager {
  using Status = TreskScripts::Audio::Preview::PreviewStatus;
  // One status for all packs: the pack passed to StartPreview or GetPreviewStatus is ignored.
  Status status = Status::Stopped;
  // Read when a preview starts. Switching it later does not move a preview that is already loading
  // or playing.
  bool staysLoading = false;
  // Each requested source in order, including a repeated one; stopping does not remove it.
  std::vector<std::string> sources;
  host::Event<Gorrin::GorrinSamplePackPtr, Status> changed;
  host::Event<Gorrin::GorrinSamplePackPtr, Status>& PreviewStatusChanged() override { return changed; }
  // The status is set before the call returns, but changed is not raised. A test that needs
  // listeners to react must raise the event itself.
  void StartPreview(const Gorrin::GorrinSamplePackPtr&, const std::string& source) override {
    sources.push_back(source);
    status = staysLoading ? Status::Loading : Status::Playing;
  }
  void StopPreview() override { status = Status::Stopped; }
  Status GetPreviewStatus(const Gorrin::GorrinSamplePackPtr&) const override { return status; }
  // True for Playing alone, so a preview held at Loading does not count as playing.
  bool IsAPreviewAlreadyPlaying() const override { return status == Status::Playing; }
};

}  // namespace rondix::test
