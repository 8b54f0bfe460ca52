/*
 * Puts the decisions of the pad presenter on screen and passes the screen's events back to it.
 * `Build` creates the grid presenter and the pad presenter once, wires both decks to the former,
 * and subscribes to stop-all and visibility changes. The show methods settle the mode before the
 * screen appears, and `Hide` tells the presenter of most departures first. The remaining methods
 * are mostly thin view calls that skip template parts left null.
 */
#include "app/pads/screen/PadScreen.h"

#include "app/lessons/LessonPerformerManager.h"
#include "app/pads/deck/DeckManager.h"
#include "app/pads/fxarea/FxAreaView.h"
#include "app/pads/grid/PadGridContract.h"
#include "app/pads/grid/PadGridViewBehaviour.h"
#include "app/pads/navbar/PadNavBar.h"
#include "app/pads/screen/DeckSlide.h"
#include "app/pads/screen/PadPresenter.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <algorithm>

namespace TreskScripts::Pad {

using Common::ScreenNavigationEnum;

namespace {
// A saturated pink, which `SetGreenScreenVisibility` swaps in for the background's own colour.
const host::render::Color GreenScreenBgColor = host::render::Color::Rgba8(255, 63, 228, 255);
const host::render::Color FxButtonEnabledColor{1, 1, 1, 1};
const host::render::Color FxButtonDisabledColor{1, 1, 1, 0.5f};
}  // namespace

// Gives the names in table order: with only `lessonTimer` and `hapticManager` null, the result is
// those two, and `PadScreenTemplate` throws with them in its message. `deviceManager` and
// `consentDialogOpen` have no row because both may be empty. A new required service needs a row
// here, or its absence passes unnoticed.
std::vector<std::string> PadSceneServices::Missing() const {
  const std::pair<bool, const char*> required[] = {
      {sampleManager != nullptr, "sampleManager"},
      {recordManager != nullptr, "recordManager"},
      {deckManager != nullptr, "deckManager"},
      {screenManager != nullptr, "screenManager"},
      {lessonPerformerManager != nullptr, "lessonPerformerManager"},
      {lessonTimer != nullptr, "lessonTimer"},
      {lessonRepository != nullptr, "lessonRepository"},
      {lessonScoreManager != nullptr, "lessonScoreManager"},
      {fxManager != nullptr, "fxManager"},
      {freePadUsageManager != nullptr, "freePadUsageManager"},
      {interstitialManager != nullptr, "interstitialManager"},
      {bannerManager != nullptr, "bannerManager"},
      {featureDiscoveryManager != nullptr, "featureDiscoveryManager"},
      {eventManager != nullptr, "eventManager"},
      {amplitudeSender != nullptr, "amplitudeSender"},
      {ratingManager != nullptr, "ratingManager"},
      {hapticManager != nullptr, "hapticManager"},
      {localizationManager != nullptr, "localizationManager"},
      {globalInputManager != nullptr, "globalInputManager"},
      {static_cast<bool>(displayTutorial), "displayTutorial"},
  };
  std::vector<std::string> missing;
  for (const auto& [present, name] : required)
    if (!present) missing.emplace_back(name);
  return missing;
}

// Defaulted here rather than in the header, where the presenters are only forward-declared:
// `unique_ptr` needs their full types to delete them.
PadScreen::PadScreen() = default;
PadScreen::~PadScreen() = default;

void PadScreen::OnCreate() {
  _screenName = ScreenNavigationEnum::FreePad;
  Screen::ScreenBehaviour::OnCreate();
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(gridDecksContainer, "GridDecksContainer");
}

void PadScreen::OnStart() { Build(); }

// On the first frame, or earlier when the screen manager shows the screen in the frame it was activated in.
void PadScreen::Build() {
  // `OnStart` and both show methods call this, so whichever comes first builds and the later calls
  // do nothing.
  if (_presenter) return;
  // The grid presenter comes first because the pad presenter keeps a raw pointer to it. The
  // members are declared in the same order, so it is also destroyed last.
  _gridPresenter = std::make_unique<GorrinScripts::Pad::PadGridPresenter>(
      services.sampleManager, services.lessonPerformerManager, services.lessonTimer, internalPadGridViewBehaviourDeckA,
      internalPadGridViewBehaviourDeckB, services.hapticManager);
  _presenter = std::make_unique<PadPresenter>(this, services, _gridPresenter.get(),
                                              InternalPadNavBarBehaviorButtonHandler->GetPadNavBar(), this);
  internalPadGridViewBehaviourDeckA->SetPresenter(_gridPresenter.get());
  internalPadGridViewBehaviourDeckB->SetPresenter(_gridPresenter.get());
  // The resting colour is read before the presenter starts and can ask for another one. Channels
  // are rounded, not cut: 0.5 becomes 128, not 127.
  if (InternalBackground) {
    const auto c = InternalBackground->color();
    _defaultBgColor =
        host::render::Color::Rgba8(static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                   static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255)));
  }
  _presenter->Start(GetCurrentVisibility());
  if (stopAllLoops)
    _stopAll = stopAllLoops->OnStopAllLoopsEvent().Subscribe(host::Guard(this, [this] { OnStopAllSamplesClicked(); }));
  // Subscribed only once `_presenter` exists, since the handler uses it without a null check;
  // `Start` has already been given the visibility as it stood.
  _visibility = VisibilityChanged().Subscribe(
      host::Guard(this, [this](const Screen::ScreenVisibilityData& d) { OnScreenVisibilityChanged(d); }));
  if (InternalPadTutorialScreen) InternalPadTutorialScreen->SetActive(false);
  HighlightFxButton(IsFxFooterVisible());
}

void PadScreen::OnDestroy() { _visibility.Reset(); }

// Mode, name and bar are set before `Show`, so what reacts to the screen appearing already finds
// the free pads.
void PadScreen::ShowFreePad(ScreenNavigationEnum origin, Screen::TransitionOrientation orientation) {
  Build();
  SetScreenName(ScreenNavigationEnum::FreePad);
  _presenter->padState = PadState::FreePad;
  SetNavBarToFreePad();
  Show(origin, orientation);
}

void PadScreen::ShowLessonPad(ScreenNavigationEnum origin, const GorrinScripts::Lessons::Lesson& lesson,
                              Screen::TransitionOrientation orientation) {
  Build();
  _presenter->SetUpLesson(lesson, origin);
  Show(origin, orientation);
}

// On the way to the lesson result or the lesson list the presenter is not asked; any other
// destination reaches it before the base class hides the screen. A screen hidden before it was
// built has no presenter to tell.
void PadScreen::Hide(ScreenNavigationEnum destination, Screen::TransitionOrientation orientation) {
  if (destination != ScreenNavigationEnum::LessonResult && destination != ScreenNavigationEnum::LessonList &&
      _presenter)
    _presenter->HandleHideAsked(destination);
  Screen::ScreenBehaviour::Hide(destination, orientation);
}

PadState PadScreen::GetPadState() const { return _presenter ? _presenter->padState : PadState::FreePad; }

void PadScreen::OnStopAllSamplesClicked() { _presenter->OnStopAllSamplesClicked(); }

void PadScreen::OnScreenVisibilityChanged(const Screen::ScreenVisibilityData& data) {
  _presenter->OnViewStateChanged(data.visibility);
}

void PadScreen::SetAutoModeTutorialVisibility(bool visible) {
  if (InternalPadTutorialScreen) InternalPadTutorialScreen->SetActive(visible);
}

// Sorts its own copy by position and hands both decks the whole list. Samples that share a
// position end up in no guaranteed order.
void PadScreen::SetSamples(std::vector<Gorrin::GorrinSample> samples) {
  std::sort(samples.begin(), samples.end(),
            [](const Gorrin::GorrinSample& a, const Gorrin::GorrinSample& b) { return a.Position() < b.Position(); });
  // Each deck takes the samples of its own positions, whatever their number.
  internalPadGridViewBehaviourDeckA->SetSamples(samples);
  internalPadGridViewBehaviourDeckB->SetSamples(samples);
}

void PadScreen::ShowDeck(Deck::Deck activeDeck) {
  if (DeckSwitchAnimator)
    DeckSwitchAnimator->Play(activeDeck == Deck::Deck::DeckB ? SwitchDeckBAnimation : SwitchDeckAAnimation);
}

// The interceptor is a transparent layer over the decks and bars that takes the presses while
// active.
void PadScreen::BlockClick(bool block) {
  if (InternalClickInterceptor) InternalClickInterceptor->SetActive(block);
}

void PadScreen::SetScreenName(ScreenNavigationEnum name) { _screenName = name; }

void PadScreen::SetNavBarToFreePad() {
  if (InternalPadNavBarBehaviorButtonHandler) InternalPadNavBarBehaviorButtonHandler->DisplayFreeMode();
}

void PadScreen::SetNavBarToLessonPad(const GorrinScripts::Lessons::Lesson& lesson) {
  if (InternalPadNavBarBehaviorButtonHandler) InternalPadNavBarBehaviorButtonHandler->DisplayLesson(lesson);
}

// `t` runs from 0 at 9:16 to 1 at 1:2 and is held within that range. A ratio of 0.53125 gives t =
// 16 * 0.03125 = 0.5, so 20 + 150 * 0.5 = 95. A height of zero, as before layout, gives the
// minimum instead of a division by zero.
float PadScreen::FooterBottomMargin(float screenWidth, float screenHeight) {
  if (screenHeight <= 0) return MinimalFooterMargin;
  const float t = 16 * (0.5625f - screenWidth / screenHeight);
  if (t < 0) return MinimalFooterMargin;
  return MinimalFooterMargin + (ThinDevicesIdealBottomMargin - MinimalFooterMargin) * std::min(1.f, t);
}

// Adds the margin to the footer's present height, so a second run would raise it twice; the flag,
// set even when nothing moves, prevents that. On a 1:2 phone the footer goes from 250 to 420.
void PadScreen::PrepareFxFooter() {
  _fxFooterPrepared = true;
  if (!fxFooter || IsTablet()) return;
  const host::Rect r = GetNode().Rect().rect();
  auto& rect = fxFooter->Rect();
  rect.SetAnchoredPosition({0, rect.anchoredPosition().y + FooterBottomMargin(r.width, r.height)});
}

void PadScreen::SetFxFooterVisible(bool visible) {
  if (!fxFooter) return;
  if (!_fxFooterPrepared) PrepareFxFooter();
  fxFooter->SetActive(visible);
  if (fxArea) fxArea->Refresh();
}

bool PadScreen::IsFxFooterVisible() { return fxFooter && fxFooter->ActiveSelf(); }

// A coach mark on the lessons button, for the feature of opening lessons; the tutorial layer draws it.
void PadScreen::DisplayLessonToolTip() {
  if (!lessonButton) return;
  services.displayTutorial(*lessonButton, ToolTipText);
}

void PadScreen::HighlightFxButton(bool enabled) {
  const auto c = enabled ? FxButtonEnabledColor : FxButtonDisabledColor;
  if (fxButtonImage) fxButtonImage->SetTint(c);
  // The caption takes the colour rather than a tint over it: the bar gives it the same colour, and a tint over
  // that would halve it twice, dimmer than any disabled button.
  if (fxButtonLabel) fxButtonLabel->SetColor(c);
  // The icon goes with its caption, so the button reads as one thing, lit only while the area is open.
  if (InternalPadNavBarBehaviorButtonHandler) InternalPadNavBarBehaviorButtonHandler->EnableFxIcon(enabled);
}

// The animator is switched with its container, so the mark turns only while the loader is up.
void PadScreen::enableOpaqueLoader(bool enable) {
  if (InternalOpaqueLoaderContainer) InternalOpaqueLoaderContainer->SetActive(enable);
  if (InternalOpaqueLoaderAnimator) InternalOpaqueLoaderAnimator->SetEnabled(enable);
}

void PadScreen::SetGreenScreenVisibility(bool visible) {
  if (InternalBackground) InternalBackground->SetColor(visible ? GreenScreenBgColor : _defaultBgColor);
}

void PadScreen::EnableNavigationBar(bool enable) {
  if (InternalPadNavBarBehaviorButtonHandler) InternalPadNavBarBehaviorButtonHandler->EnablePadNavBar(enable);
}

}  // namespace TreskScripts::Pad
