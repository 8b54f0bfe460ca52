#pragma once
// What the pad screen decides: keeping the decks on the current pack, the deck shown, the effects footer,
// stop all, setting up and ending lessons, the free-play tracking, rating prompts, interstitials and the
// banner, and the lesson invitation. Main thread.
#include "app/lessons/LessonResult.h"
#include "app/pads/grid/PadGridContract.h"
#include "app/pads/screen/PadScreen.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "host/core/Event.h"
#include "host/scene/Ref.h"

#include <vector>

namespace TreskScripts::Pad {

class PadNavBar;

class PadPresenter final : public GlobalInput::OnBackPressedListener {
 public:
  // Every service of `services` but the device facts must be set; the screen runs the presenter's routines.
  PadPresenter(PadScreenContract::View* view, const PadSceneServices& services,
               GorrinScripts::Pad::PadGridContract::Presenter* padGridPresenter, PadNavBar* padNavBar,
               host::Component* routines);

  PadState padState = PadState::FreePad;

  ~PadPresenter() override;

  // Heard from Shown to Hiding with the Pause priority, and never consumed: the next listeners answer it.
  // During a lesson the back key stops it and leads to the lesson list, as the bar's back button does; on the free
  // pads it goes on to the quit dialog.
  bool OnBackPressed() override;
  void Start(Screen::Visibility visibility);
  void Destroy();
  void OnStopAllSamplesClicked();
  void OnViewStateChanged(Screen::Visibility visibility);
  void SetUpLesson(const GorrinScripts::Lessons::Lesson& lesson, Common::ScreenNavigationEnum origin);
  void SetFreePad();
  void ChangeState(PadState state) { padState = state; }
  void HandleHideAsked(Common::ScreenNavigationEnum reason);
  void OnFxButtonClicked();

 private:
  void OnPadPressed(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState);
  void ReleaseBackKey();
  bool _backKeyRegistered = false;
  bool _backKeyIsSceneObject = false;
  host::Ref<host::Object> _backKeyHeld;
  void SyncWithCurrentSamplePack(const std::string& samplePackId);
  void SetFxStatus(bool visible, bool stopEffects);
  void OnLessonTimerUpdate(float lessonTime);
  void OnLessonPerformerStopped(const GorrinScripts::Lessons::LessonPtr& lesson,
                                const GorrinScripts::Lessons::LessonResult& result);
  void OnCatalogueButtonClicked();
  void OnPadNavBarLessonClicked();
  void OnStopLessonCLicked();
  void OnBackPressedDuringLesson();
  std::string CurrentPackId() const;
  static host::Routine DisplayReviewLater(PadPresenter* self);
  static host::Routine ShowIncentiveWhenConsentCloses(PadPresenter* self);

  PadScreenContract::View* _view;
  PadSceneServices _s;
  GorrinScripts::Pad::PadGridContract::Presenter* _padGridPresenter;
  PadNavBar* _padNavBar;
  host::Component* _routines;
  bool _firstSamplePackLoaded = false;
  Screen::Visibility _visibility = Screen::Visibility::Hidden;
  bool _fxModeOn = false;
  std::vector<host::Subscription> _subscriptions;
  host::Subscription _catalogueHidden;
};

}  // namespace TreskScripts::Pad
