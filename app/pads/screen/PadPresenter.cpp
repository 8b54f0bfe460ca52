/*
 * Coordinates the pad screen: bar clicks, pack changes, lesson ends and visibility changes come
 * in, and calls to the managers, the view and the pad grid go out. The constructor subscribes to
 * the lesson performer, its timer and the bar; Start fills the view and then adds the pack, deck
 * and sample events. SetUpLesson and SetFreePad switch padState, which the back key and the
 * catalogue button read. OnViewStateChanged ties the rest to the screen's visibility: the back key
 * is taken at Shown and given up at Hiding, while effects and samples stop at Hidden.
 */
#include "app/pads/screen/PadPresenter.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/LessonTimer.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/score/LessonScoreUtils.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/deck/DeckManager.h"
#include "app/pads/fx/FxManager.h"
#include "app/pads/navbar/PadNavBar.h"
#include "app/pads/usage/FreePadUsageManager.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/rating/RatingManager.h"
#include "app/shell/rating/RatingRules.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <stdexcept>

namespace TreskScripts::Pad {

using Common::ButtonNavigationEnum;
using Common::ScreenNavigationEnum;
using FeatureDiscovery::DiscoveryState;
using FeatureDiscovery::Feature;
using GorrinScripts::Lessons::LessonEndReason;
using Screen::TransitionOrientation;
using Screen::Visibility;

// The null check comes before the subscriptions because they dereference these services at once.
// The handlers capture this, so the subscriptions must not outlast the presenter.
PadPresenter::PadPresenter(PadScreenContract::View* view, const PadSceneServices& services,
                           GorrinScripts::Pad::PadGridContract::Presenter* padGridPresenter, PadNavBar* padNavBar,
                           host::Component* routines)
    : _view(view), _s(services), _padGridPresenter(padGridPresenter), _padNavBar(padNavBar), _routines(routines) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(
      "PadPresenter", view, _s.sampleManager, _s.eventManager, _s.deckManager, _s.screenManager, _s.ratingManager,
      routines, _s.recordManager, _s.lessonPerformerManager, _s.lessonScoreManager, _s.lessonRepository,
      padGridPresenter, padNavBar, _s.lessonTimer, _s.fxManager, _s.freePadUsageManager, _s.amplitudeSender,
      _s.interstitialManager, _s.bannerManager, _s.featureDiscoveryManager);
  _subscriptions.push_back(_s.lessonPerformerManager->LessonStopped().Subscribe(
      [this](const GorrinScripts::Lessons::LessonPtr& lesson, const GorrinScripts::Lessons::LessonResult& result) {
        OnLessonPerformerStopped(lesson, result);
      }));
  _subscriptions.push_back(
      _s.lessonTimer->CurrentLessonTimeChangedEvent().Subscribe([this](float t) { OnLessonTimerUpdate(t); }));
  _subscriptions.push_back(_padNavBar->CatalogClickListener().Subscribe([this] { OnCatalogueButtonClicked(); }));
  _subscriptions.push_back(_padNavBar->StopLessonClickListener().Subscribe([this] { OnStopLessonCLicked(); }));
  _subscriptions.push_back(_padNavBar->LessonClickListener().Subscribe([this] { OnPadNavBarLessonClicked(); }));
  _subscriptions.push_back(_padNavBar->FxClickListener().Subscribe([this] { OnFxButtonClicked(); }));
  _subscriptions.push_back(_padNavBar->LessonBackClickListener().Subscribe([this] { OnBackPressedDuringLesson(); }));
}

// Gives an empty id when no pack is current, so callers that pass it on, such as the displayed
// event and the FX calls, can pass an empty string.
std::string PadPresenter::CurrentPackId() const { return _s.sampleManager->GetCurrentSamplePackId().value_or(""); }

// Syncs with a pack that is already loaded before subscribing, because no change event would come
// for it. If none is loaded yet, the first change event does the first sync instead.
void PadPresenter::Start(Visibility visibility) {
  _visibility = visibility;
  if (_s.sampleManager->IsSamplePackLoaded()) SyncWithCurrentSamplePack(CurrentPackId());
  _subscriptions.push_back(_s.sampleManager->CurrentSamplePackIdChangedEvent().Subscribe(
      [this](const std::string& id) { SyncWithCurrentSamplePack(id); }));
  _subscriptions.push_back(_s.deckManager->DeckChanged().Subscribe([this](Deck::Deck deck) { _view->ShowDeck(deck); }));
  _subscriptions.push_back(_s.sampleManager->SampleStateChangedEvent().Subscribe(
      [this](const Gorrin::GorrinSample& sample, QUVAudio::SampleState state) { OnPadPressed(sample, state); }));
}

void PadPresenter::OnPadPressed(const Gorrin::GorrinSample&, QUVAudio::SampleState sampleState) {
  // Only the move to Playing counts as a press; other sample states are ignored, so one pad is not
  // counted again when it stops.
  if (sampleState == QUVAudio::SampleState::Playing) _s.freePadUsageManager->PadClicked();
}

// Returns to deck A and refills the pads for the new pack. The id must belong to a known pack, as
// the result is dereferenced. The first sync ends early, so a review is considered only from the
// second pack on, not when the screen first fills.
void PadPresenter::SyncWithCurrentSamplePack(const std::string& samplePackId) {
  _s.deckManager->SetDeck(Deck::Deck::DeckA);
  _view->SetSamples(_s.sampleManager->GetSamplePack(samplePackId)->Samples());
  if (!_firstSamplePackLoaded) {
    _firstSamplePackLoaded = true;
    return;
  }
  if (Rating::RatingRules::ShouldDisplayRatingRequest(::Rating::StatisticsImpl::Instance())) {
    // The request goes out now and the display follows two seconds later in a routine. If the
    // component is inactive no routine is started, and the review is requested but not displayed
    // from here.
    _s.ratingManager->RequestReview();
    if (_routines->ActiveAndEnabled()) _routines->StartRoutine(DisplayReviewLater(this), "DisplayReview");
  }
}

// self is used after the wait, so the presenter must still exist when the routine resumes.
host::Routine PadPresenter::DisplayReviewLater(PadPresenter* self) {
  co_await host::Seconds(2);
  self->_s.ratingManager->DisplayReview();
}

void PadPresenter::OnStopAllSamplesClicked() {
  _s.sampleManager->StopAllSamples(true);
  _s.eventManager->SendGorrinStoppedEvent();
  _s.amplitudeSender->SendGorrinStopped();
  // During a take neither a review nor an ad may interrupt. Otherwise at most one of them is
  // tried: a due review returns before the interstitial is reached.
  if (_s.recordManager->RecordingState() == QUVAudio::RecordState::Recording) return;
  if (Rating::RatingRules::ShouldDisplayRatingRequest(::Rating::StatisticsImpl::Instance())) {
    _s.ratingManager->RequestReview();
    _s.ratingManager->DisplayReview();
    return;
  }
  _s.interstitialManager->ShowInterstitialIfAppropriate(ButtonNavigationEnum::StopAllLoops, [](bool) {});
}

PadPresenter::~PadPresenter() { Destroy(); }

// Uses the key only in lesson state with the screen fully shown. In free pad, or during a
// transition, it returns false and does nothing.
bool PadPresenter::OnBackPressed() {
  if (padState != PadState::Lesson || _visibility != Visibility::Shown) return false;
  OnBackPressedDuringLesson();
  return true;
}

// The back-key manager outlives the screen only when the scene does not go with it; either way no pointer to
// this presenter stays registered.
void PadPresenter::Destroy() { ReleaseBackKey(); }

// Can be called repeatedly: Hiding, Destroy and the destructor all lead here, and the flag lets
// only the first call after a registration go on to remove the listener.
void PadPresenter::ReleaseBackKey() {
  if (!_backKeyRegistered) return;
  _backKeyRegistered = false;
  // A manager that is a scene object may have gone with the scene first; one that is not is owned above it.
  const bool gone = _backKeyIsSceneObject && !_backKeyHeld;
  // Cleared so that the next Shown registers the listener again.
  _backKeyHeld = nullptr;
  if (!gone) _s.globalInputManager->RemoveOnBackPressedListeners(this);
}

void PadPresenter::OnViewStateChanged(Visibility visibility) {
  _visibility = visibility;
  switch (visibility) {
    case Visibility::Showing:
      _s.bannerManager->Show();
      _s.eventManager->SendGorrinDisplayedEvent(CurrentPackId());
      return;
    case Visibility::Shown:
      if (!_backKeyHeld) {
        _s.globalInputManager->AddOnBackPressedListeners(this, GlobalInput::GlobalInputManager::Priority::Pause);
        // The cast tells whether the manager is a scene object, which may be destroyed with the
        // scene. ReleaseBackKey needs that answer to tell a manager that has gone from one that
        // never was a scene object, since _backKeyHeld is null in both cases.
        auto* object = dynamic_cast<host::Object*>(_s.globalInputManager);
        _backKeyHeld = object;
        _backKeyIsSceneObject = object != nullptr;
        _backKeyRegistered = true;
      }
      // Free pad time is not tracked while a lesson is current; OnStopLessonCLicked starts the
      // tracking when the lesson is stopped on screen.
      if (!_s.lessonPerformerManager->CurrentLesson()) _s.freePadUsageManager->BeginTrackingFreePadUsage();
      if (_s.featureDiscoveryManager->GetDiscoveryState(Feature::IncentivePopupClosed) == DiscoveryState::ToDiscover &&
          _routines->ActiveAndEnabled())
        _routines->StartRoutine(ShowIncentiveWhenConsentCloses(this), "IncentivePopup");
      return;
    case Visibility::Hiding:
      ReleaseBackKey();
      return;
    case Visibility::Hidden:
      // Passes stopEffects as true, so leaving the screen stops the pack's effects, whereas
      // closing the footer with the FX button only memorizes their state.
      if (_view->IsFxFooterVisible()) SetFxStatus(false, true);
      _s.sampleManager->StopAllSamples(false);
      return;
  }
  // Each case returns, so only a value outside the four enumerators gets here.
  throw std::out_of_range("visibility");
}

// Waits for the consent dialog to close so that the two do not overlap. Without a
// consentDialogOpen function there is nothing to wait for and the popup is shown at once.
host::Routine PadPresenter::ShowIncentiveWhenConsentCloses(PadPresenter* self) {
  if (self->_s.consentDialogOpen) co_await host::Until([self] { return !self->_s.consentDialogOpen(); });
  self->_s.screenManager->ShowIncentivePopup(
      ScreenNavigationEnum::None, TransitionOrientation::BottomSlow,
      [self] { self->_s.featureDiscoveryManager->MarkFeatureAsDiscovered(Feature::OpenLesson); },
      [self] { self->_view->DisplayLessonToolTip(); });
}

// Switches the screen to a lesson. The lesson's pack must be known, since its tempo sets the
// timing: at 120 bpm a beat lasts 0.5 s, so 8 beats make 4 s and 2 beats 1 s.
void PadPresenter::SetUpLesson(const GorrinScripts::Lessons::Lesson& lesson, ScreenNavigationEnum origin) {
  padState = PadState::Lesson;
  _view->SetScreenName(ScreenNavigationEnum::LessonPad);
  const float beat = 60.f / static_cast<float>(_s.sampleManager->GetSamplePack(lesson.SamplePackId)->Bpm());
  _padGridPresenter->SetLessonModel(8 * beat, 2 * beat);
  // A lesson left for the list stays loaded; the one chosen there takes its place.
  if (_s.lessonPerformerManager->IsLessonLoaded()) _s.lessonPerformerManager->StopAndUnloadLesson();
  // Gets the same two durations as the grid above; change them together, or the grid and the
  // performer will work with different timing. Loading has to come before PrepareLesson.
  _s.lessonPerformerManager->LoadLesson(std::make_shared<GorrinScripts::Lessons::Lesson>(lesson), 8 * beat, 2 * beat);
  _view->SetNavBarToLessonPad(lesson);
  // The first note of the first step picks the opening deck: 60 or more opens deck B, 59 opens
  // deck A. A lesson without steps, or with an empty first step, opens deck A, and the checks run
  // in that order so front() is never called on an empty list.
  const bool deckB =
      !lesson.Steps.empty() && !lesson.Steps.front().MidiIds.empty() && lesson.Steps.front().MidiIds.front() >= 60;
  _s.deckManager->SetDeck(deckB ? Deck::Deck::DeckB : Deck::Deck::DeckA);
  _padNavBar->UpdateLessonProgress(0);
  _s.lessonPerformerManager->PrepareLesson();
  // Only a start from the lesson list is reported here, while the event manager is told about each
  // start.
  if (origin == ScreenNavigationEnum::LessonList)
    _s.amplitudeSender->SendLessonStart(lesson.SamplePackId, lesson.LessonId, ScreenNavigationEnum::LessonList);
  _s.eventManager->SendLessonStarted(lesson.LessonId, lesson.SamplePackId);
}

void PadPresenter::SetFreePad() {
  padState = PadState::FreePad;
  _view->SetScreenName(ScreenNavigationEnum::FreePad);
  _view->SetNavBarToFreePad();
}

void PadPresenter::HandleHideAsked(ScreenNavigationEnum reason) {
  _s.freePadUsageManager->StopTrackingFreePadUsage(reason);
}

// The lesson that just ended reports a total of 0 once unloaded: the bar keeps its last value then.
void PadPresenter::OnLessonTimerUpdate(float lessonTime) {
  const float total = _s.lessonPerformerManager->GetTotalLessonTime();
  if (total <= 0) return;
  // The cap keeps the bar full if the timer runs past the end: 45 s of 60 s gives 0.75, and 61 s
  // gives 1.
  _padNavBar->UpdateLessonProgress(std::min(1.f, lessonTime / total));
}

// Keeps the FX manager, the footer, the grid and _fxModeOn in step, so the mode should be changed
// only through here. stopEffects matters only when hiding: true stops the effects, false memorizes
// their state for the pack.
void PadPresenter::SetFxStatus(bool visible, bool stopEffects) {
  using Event::FXStatus;
  const std::string packId = CurrentPackId();
  if (visible) {
    _s.amplitudeSender->FXButtonClicked(FXStatus::Displayed);
    _s.fxManager->Resume(packId);
  } else {
    _s.amplitudeSender->FXButtonClicked(FXStatus::Hidden);
    if (stopEffects)
      _s.fxManager->Stop(packId, true);
    else
      _s.fxManager->MemorizeState(packId);
  }
  const auto effect = _s.fxManager->GetCurrentEffect();
  // When the footer opens, an effect on hold is made active again; one that is not on hold is left
  // as it is.
  if (visible && _s.fxManager->IsEffectHold(effect)) _s.fxManager->SetEffectActive(effect, true);
  _view->SetFxFooterVisible(visible);
  _padGridPresenter->EnableGridFxMode(visible);
  _fxModeOn = visible;
}

void PadPresenter::OnFxButtonClicked() {
  // Read before SetFxStatus, which overwrites _fxModeOn; the event and the highlight below need
  // the new state.
  const bool visible = !_fxModeOn;
  SetFxStatus(visible, false);
  _s.eventManager->FxButtonClicked(visible);
  _view->HighlightFxButton(visible);
}

void PadPresenter::OnCatalogueButtonClicked() {
  const auto origin = padState == PadState::FreePad ? ScreenNavigationEnum::FreePad : ScreenNavigationEnum::LessonPad;
  _s.eventManager->SendGorrinBtnCatalogEvent();
  // Subscribes before the catalogue is shown, so a change raised during that call is not missed.
  // The ad waits until the free pad is Hidden on its way to the catalogue; other visibility
  // changes are passed over.
  _catalogueHidden =
      _s.screenManager->OnScreenVisibilityChanged().Subscribe([this](const Screen::ScreenVisibilityData& d) {
        if (d.origin != ScreenNavigationEnum::FreePad || d.destination != ScreenNavigationEnum::CatalogueScreen ||
            d.screen != ScreenNavigationEnum::FreePad || d.visibility != Visibility::Hidden)
          return;
        _s.interstitialManager->ShowInterstitialIfAppropriate(ButtonNavigationEnum::PadButtonCatalog, [](bool) {});
        // Makes the ad a single attempt per click. It stays the last statement because it ends the
        // subscription this handler runs from.
        _catalogueHidden.Reset();
      });
  _s.screenManager->ShowCatalogueScreen(origin, TransitionOrientation::NoTransition);
  _s.screenManager->ShowNavigationBottomBar();
}

// The lesson list enters and the pad leaves with opposite orientations, while
// OnBackPressedDuringLesson uses the reverse pair for the way back.
void PadPresenter::OnPadNavBarLessonClicked() {
  _s.freePadUsageManager->StopTrackingFreePadUsage(ScreenNavigationEnum::LessonPad);
  _s.screenManager->ShowLessonsListScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::Right);
  _s.screenManager->HidePadScreen(ScreenNavigationEnum::LessonList, TransitionOrientation::Left);
}

void PadPresenter::OnStopLessonCLicked() {
  _s.lessonPerformerManager->StopAndUnloadLesson();
  SetFreePad();
  // If the screen is not fully shown, tracking is left to the Shown case, which starts it once no
  // lesson is current.
  if (_visibility == Visibility::Shown) _s.freePadUsageManager->BeginTrackingFreePadUsage();
}

// Reached from the bar's back button directly and from the back key through OnBackPressed, which
// alone checks state and visibility.
void PadPresenter::OnBackPressedDuringLesson() {
  _s.lessonPerformerManager->StopAndUnloadLesson();
  _s.screenManager->ShowLessonsListScreen(ScreenNavigationEnum::LessonPad, TransitionOrientation::Left);
  _s.screenManager->HidePadScreen(ScreenNavigationEnum::LessonList, TransitionOrientation::Right);
}

// Turns the end of a lesson into reports and the result screen. A lesson that was left, or a
// missing one, shows no result and leaves the samples alone.
void PadPresenter::OnLessonPerformerStopped(const GorrinScripts::Lessons::LessonPtr& lesson,
                                            const GorrinScripts::Lessons::LessonResult& result) {
  if (result.endReason == LessonEndReason::Leave || !lesson) return;
  _s.sampleManager->StopAllSamples(false);
  const bool won = result.endReason == LessonEndReason::Win;
  const auto lessons = _s.lessonRepository->GetLessonsForSamplePack(lesson->SamplePackId);
  // Index counts from 1 here: in a pack of 12 lessons, the one with Index 12 is the last.
  const bool last = lesson->Index == static_cast<int>(lessons.size());
  if (won && last &&
      !GorrinScripts::Score::LessonScoreUtils::IsScoreEnoughToSucceed(
          _s.lessonScoreManager->GetBestScoreForLesson(*lesson))) {
    _s.eventManager->SendLessonPackCompleted(lesson->SamplePackId);
    _s.amplitudeSender->SendSamplePackCompleted(lesson->SamplePackId);
  }
  // Comes after the best score check above, which therefore sees the state from before this win is
  // marked.
  if (won) _s.lessonScoreManager->SetLessonCleared(*lesson);
  auto* screens = _s.screenManager;
  // The result screen is opened from the callback, so it follows the ad decision. The callback
  // copies the result and the screen manager pointer instead of capturing this, so it does not
  // need the presenter to be alive.
  _s.interstitialManager->ShowInterstitialIfAppropriate(
      ButtonNavigationEnum::LessonResultNext, [screens, result](bool) {
        screens->HideNavigationBottomBar();
        screens->ShowLessonResult(ScreenNavigationEnum::LessonPad, result, TransitionOrientation::Right);
        screens->HidePadScreen(ScreenNavigationEnum::LessonResult, TransitionOrientation::NoTransition);
      });
}

}  // namespace TreskScripts::Pad
