/*
 * Fills and drives the screen shown after a lesson: a presenter turns the lesson result into view
 * calls and button actions, and the screen component carries them out on its texts, icons and
 * animations. LessonResultTemplate builds the node tree and fills the component's pointers and
 * services, which must happen before OnCreate checks them and makes the presenter. Show then hands
 * the result to SetModel, which calls back into the view to set the texts, the next button's
 * action and the win flag, and afterwards starts the sound and animations that depend on them.
 * Clicks run the other way, from component to presenter to screen manager.
 */
#include "app/lessons/screens/LessonResultScreenBehaviour.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

namespace GorrinScripts::Lessons::ResultScreen {

using QUV::Kit::BaseKit::Utils::Precondition;
using E = TreskScripts::Event::EventEnums;
using TreskScripts::Common::ButtonNavigationEnum;

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a reason is added. The return after the switch covers a value outside the enumerators.
std::string FailReasonKey(LessonFailReason reason) {
  switch (reason) {
    case LessonFailReason::TooLate:
      return "lesson_result_fail_description_late";
    case LessonFailReason::TooEarly:
      return "lesson_result_fail_description_soon";
    case LessonFailReason::WrongPad:
    case LessonFailReason::None:
      return "lesson_result_fail_description";
  }
  return "lesson_result_fail_description";
}

ResultScreenPresenter::ResultScreenPresenter(ResultScreenContract::View* view, const LessonScreensServices& services)
    : _view(view), _services(services) {
  // The services named here are required and later used without a test. The callbacks showToast
  // and playResultSound may be empty and are tested where they are called.
  Precondition::CheckNotNull("ResultScreenPresenter", view, services.screenManager, services.lessonPerformerManager,
                             services.lessonRepository, services.lessonScoreManager, services.eventManager,
                             services.interstitialManager, services.amplitudeSender, services.bannerManager);
}

// Runs once for each result shown, on the same presenter, so both branches set the whole view
// again. result.lesson must be set, and the current sample pack must be the lesson's own for the
// title and count to match it.
void ResultScreenPresenter::SetModel(const LessonResult& result) {
  _services.eventManager->SendLessonResultDisplayed();
  auto pack = _services.sampleManager->GetSamplePack(_services.sampleManager->GetCurrentSamplePackId().value_or(""));
  auto cover = TreskScripts::Screens::CoverFileIdOf([&] { return pack; }, _services.screenQuality);
  int count = static_cast<int>(_services.lessonRepository->GetLessonsForSamplePack(pack->Id()).size());
  // Kept as a copy because RetryClicked and NextLessonClicked run later, on a tap. Both do nothing
  // while it is empty.
  _currentResult = result;
  const Lesson& lesson = *result.lesson;
  // Every end reason except Lose takes the win path.
  if (result.endReason != LessonEndReason::Lose) {
    // A win whose progress the disk refused is kept for this run and tried again here; the user hears when it
    // still cannot be kept, rather than finding the lesson locked after a restart.
    if (!_services.lessonScoreManager->SaveProgress() && _services.showToast)
      _services.showToast("toast_lesson_progress_not_saved");
    // The index is compared with the number of lessons, so it has to count from 1: in a pack of
    // 12, index 12 gives the last-lesson screen and index 11 the ordinary one.
    _view->SetWinScreen(lesson.Index == count);
    _view->BindNextButton([this] { NextLessonClicked(); });
    // The empty subtitle key clears any fail reason left from an earlier loss; SetWinScreen has
    // already hidden that text.
    _view->SetUpLessonEndTexts("lesson_result_success_title", "", pack->Title(), cover, lesson.Index, count);
    _services.amplitudeSender->SendLessonReport(pack->Id(), lesson.LessonId,
                                                TreskScripts::Event::LessonResultEnum::Success);
  } else {
    _view->SetFailScreen();
    // After a loss the same button repeats the lesson, so no next lesson is looked up on this
    // path.
    _view->BindNextButton([this] { RetryClicked(); });
    _services.amplitudeSender->SendLessonReport(pack->Id(), lesson.LessonId,
                                                TreskScripts::Event::LessonResultEnum::Failed);
    _view->SetUpLessonEndTexts("lesson_result_fail_title", FailReasonKey(result.failReason), pack->Title(), cover,
                               lesson.Index, count);
  }
}

// The catalogue is shown before the result is hidden. It also needs the bottom bar turned on,
// which the way to the lesson list does not do.
void ResultScreenPresenter::GoToCatalogClicked() {
  auto* screens = _services.screenManager;
  _services.eventManager->SendLessonResultDismissed(E::LessonResultDismissReason::ReturnCatalogue);
  screens->ShowCatalogueScreen(ScreenNavigationEnum::LessonResult, TransitionOrientation::Left);
  screens->ShowNavigationBottomBar();
  screens->HideLessonResult(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Right);
  _services.amplitudeSender->SendClickBackToCatalog();
}

void ResultScreenPresenter::GoToLessonListClicked() {
  auto* screens = _services.screenManager;
  _services.eventManager->SendLessonResultDismissed(E::LessonResultDismissReason::BackLessonList);
  screens->ShowLessonsListScreen(ScreenNavigationEnum::LessonResult, TransitionOrientation::Left);
  screens->HideLessonResult(ScreenNavigationEnum::LessonList, TransitionOrientation::Right);
  _services.amplitudeSender->SendClickBackToLessonList();
}

// Starts the lost lesson again once the interstitial manager calls back. The dismissal and start
// events are sent inside the callback, so none of them goes out if it does not run.
void ResultScreenPresenter::RetryClicked() {
  if (!_currentResult) return;
  LessonPtr lesson = _currentResult->lesson;
  // The callback holds copies of the services and the lesson instead of this, so it still works if
  // the presenter is gone or holds another result by the time it runs.
  auto services = _services;
  // The callback ignores its bool argument: the lesson restarts whatever the interstitial's
  // outcome.
  _services.interstitialManager->ShowInterstitialIfAppropriate(
      ButtonNavigationEnum::LessonResultNext, [services, lesson](bool) {
        services.eventManager->SendLessonResultDismissed(E::LessonResultDismissReason::Retry);
        services.screenManager->ShowPadScreenLesson(ScreenNavigationEnum::LessonResult, *lesson,
                                                    TransitionOrientation::Left);
        services.screenManager->HideLessonResult(ScreenNavigationEnum::LessonPad, TransitionOrientation::Right);
        // Read after ShowPadScreenLesson, so the events name the lesson the performer holds at
        // that point. With no current lesson, neither event is sent.
        if (auto current = services.lessonPerformerManager->CurrentLesson()) {
          services.amplitudeSender->SendLessonResultClickRetry(current->SamplePackId, current->LessonId);
          services.amplitudeSender->SendLessonStart(current->SamplePackId, current->LessonId,
                                                    ScreenNavigationEnum::LessonResultRestart);
        }
      });
}

// Unlike RetryClicked, this sends its events before asking for the interstitial, so they are
// recorded even if the callback comes late.
void ResultScreenPresenter::NextLessonClicked() {
  if (!_currentResult) return;
  const Lesson& finished = *_currentResult->lesson;
  // Null means that no lesson follows. That one value picks the dismissal reason, Next or Done,
  // and whether the callback opens the pads or the catalogue.
  LessonPtr next = _services.lessonRepository->GetNextLesson(finished);
  _services.amplitudeSender->SendLessonResultClickNext(finished.SamplePackId, finished.LessonId);
  if (next)
    _services.amplitudeSender->SendLessonStart(next->SamplePackId, next->LessonId,
                                               ScreenNavigationEnum::LessonResultNext);
  _services.eventManager->SendLessonResultDismissed(next ? E::LessonResultDismissReason::Next
                                                         : E::LessonResultDismissReason::Done);
  auto* screens = _services.screenManager;
  // Only the screen manager pointer and the next lesson are captured, so the callback touches
  // neither the presenter nor the finished lesson.
  _services.interstitialManager->ShowInterstitialIfAppropriate(
      ButtonNavigationEnum::LessonResultNext, [screens, next](bool) {
        if (next) {
          screens->ShowPadScreenLesson(ScreenNavigationEnum::LessonResult, *next, TransitionOrientation::Left);
        } else {
          screens->ShowCatalogueScreen(ScreenNavigationEnum::LessonResult, TransitionOrientation::Left);
          screens->ShowNavigationBottomBar();
        }
        screens->HideLessonResult(ScreenNavigationEnum::LessonPad, TransitionOrientation::Right);
      });
}

void ResultScreenPresenter::OnScreenVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) {
  if (data.visibility == TreskScripts::Screen::Visibility::Showing) _services.bannerManager->Hide();
}

void LessonResultScreenBehaviour::OnCreate() {
  _screenName = ScreenNavigationEnum::LessonResult;
  ScreenBehaviour::OnCreate();
  // These pointers come from the template and are used later without a test. Decorative parts such
  // as the star, the check and the glow are tested at each use instead.
  Precondition::CheckNotNull("LessonResultScreenBehaviour", _titleText, _subTitle, _nextButton, _goToLessonList,
                             _goToCatalog);
  // The presenter copies the services here, so a change made to _services afterwards does not
  // reach it.
  _presenter = std::make_unique<ResultScreenPresenter>(this, _services);
  _visibility = VisibilityChanged().Subscribe(host::Guard(
      this, [this](const TreskScripts::Screen::ScreenVisibilityData& d) { _presenter->OnScreenVisibilityChanged(d); }));
}

// Ends the visibility subscription, whose handler calls the presenter this component owns.
void LessonResultScreenBehaviour::OnDestroy() { _visibility.Reset(); }

// The order matters: SetModel sets _win and _spotsAnimId through the view calls, and the sound and
// animations started below read them. Started earlier, they would play for the previous result.
void LessonResultScreenBehaviour::Show(ScreenNavigationEnum origin, const LessonResult& lessonResult,
                                       TransitionOrientation orientation) {
  ScreenBehaviour::Show(origin, orientation);
  // Drops the previous result's action, so that it cannot run before SetModel binds the new one.
  _nextAction = nullptr;
  _presenter->SetModel(lessonResult);
  // The flag is passed by value, so a later Show that changes _win does not alter the sound
  // already waiting.
  StartRoutine(PlayResult(this, _win), "PlayResult");
  if (_spotsAnim && _spotsAnim->HasState(_spotsAnimId)) _spotsAnim->Play(_spotsAnimId);
  if (_animator && _animator->HasState(ResultScreenAnim)) _animator->Play(ResultScreenAnim, 0);
}

// Waits 0.4 seconds before the sound. Static with an explicit self, it reads the component only
// after the wait, while win is held in the coroutine itself.
host::Routine LessonResultScreenBehaviour::PlayResult(LessonResultScreenBehaviour* self, bool win) {
  co_await host::Seconds(0.4);
  self->_playedWinSound = win;
  if (self->_services.playResultSound) self->_services.playResultSound(win);
}

// Without a localization manager the key itself is shown. An empty key gives an empty text and is
// not looked up.
std::string LessonResultScreenBehaviour::Text(const std::string& key) const {
  if (key.empty()) return {};
  return _services.localizationManager ? _services.localizationManager->GetLocalizedValue(key) : key;
}

// Writes the same elements as SetFailScreen, since one screen serves result after result. An
// element changed in only one of the two would keep its look from the previous result.
void LessonResultScreenBehaviour::SetWinScreen(bool lastLesson) {
  _win = true;
  _subTitle->GetNode().SetActive(false);
  _nextButtonText->SetText(Text(lastLesson ? "lesson_result_success_last_lesson_button" : "lesson_result_next_button"));
  if (_nextIcon) _nextIcon->SetText(lastLesson ? "library_music" : "skip_next");
  if (_star) {
    _star->SetText(lastLesson ? "military_tech" : "star");
    _star->SetColor(theme::colors::Groups[1]);
  }
  // The check belongs to the star; the last lesson's medal stands without it.
  if (_check) _check->GetNode().SetActive(!lastLesson);
  if (_sunLight) _sunLight->GetNode().SetActive(true);
  // Only chosen here. Show plays it after SetModel returns.
  _spotsAnimId = SpotAnim;
}

void LessonResultScreenBehaviour::SetFailScreen() {
  _win = false;
  _subTitle->GetNode().SetActive(true);
  _nextButtonText->SetText(Text("lesson_result_replay_button"));
  if (_nextIcon) _nextIcon->SetText("replay");
  if (_star) {
    _star->SetText("star_border");
    _star->SetColor(theme::colors::Quiet);
  }
  if (_check) _check->GetNode().SetActive(false);
  if (_sunLight) _sunLight->GetNode().SetActive(false);
  _spotsAnimId = SpotAnimHalf;
}

// The title and subtitle are text keys and are translated, while the pack's title is shown as
// given. Lesson 3 of 12 becomes "3" and " / 12" in two neighbouring texts, which lets them have
// different colours.
void LessonResultScreenBehaviour::SetUpLessonEndTexts(const std::string& title, const std::string& subtitle,
                                                      const std::string& samplePackTitle,
                                                      const std::optional<std::string>& coverId, int lessonIndex,
                                                      int lessonCount) {
  _titleText->SetText(Text(title));
  _subTitle->SetText(Text(subtitle));
  if (_samplePackName) _samplePackName->SetText(samplePackTitle);
  if (_samplePackCover)
    TreskScripts::Screens::ShowCover(*_samplePackCover, coverId, _services.distantSpriteDisplayer,
                                     _services.placeHolderManager);
  // The lesson's number in white, then " / " and the pack's count in the quiet violet.
  if (_lessonNumber) _lessonNumber->SetText(std::to_string(lessonIndex));
  if (_lessonCount) _lessonCount->SetText(" / " + std::to_string(lessonCount));
}

// Runs a copy of the action, because the action may lead to a new Show, which replaces _nextAction
// while the old one is still running.
void LessonResultScreenBehaviour::OnNextClicked() {
  if (auto action = _nextAction) action();
}

// Builds the node tree and stores pointers to its parts in the screen component. The nodes belong
// to the returned root, so those pointers hold only as long as the tree does.
host::NodePtr LessonResultTemplate(const LessonScreensServices& services, bool tablet) {
  using namespace host::ui;
  // A full screen: it covers the catalogue's tab bar, which stays on once shown, and takes every tap on it, so
  // that no tap reaches the hidden screens below.
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<LessonResultScreenBehaviour>("LessonResultScreenBehaviour",
                                                                                         theme::Layer::Cover, tablet);
  screen._services = services;
  host::Node& blocker = root->AddChild("TapBlocker");
  blocker.Rect().Stretch();
  // Alpha 0 keeps the blocker invisible while its Image still takes the taps.
  blocker.AddComponent<Image>().SetColor(theme::colors::Ground.WithAlpha(0));
  // The pads go at once when a lesson ends, so the result rises into their place rather than sliding in.
  host::Node& content = theme::ScreenContent(*root, tablet, theme::Arrival::Rise);

  // Two soft spots of light from the top corners, and a glow behind the star after a win. The spots' animation
  // brings them up, fully after a win and to half after a loss.
  host::Node& spots = content.AddChild("Spots");
  spots.Rect().Stretch();
  // Both anchors are the same point on the top edge, x being the fraction of the width, so a spot
  // keeps its 1100 by 1100 size on any screen.
  auto spot = [&](const char* name, float x) -> Image& {
    host::Node& n = spots.AddChild(name);
    // The spot clips animate this group's alpha.
    n.AddComponent<CanvasGroup>();
    n.Rect().SetAnchors({x, 1}, {x, 1});
    n.Rect().SetSizeDelta({1100, 1100});
    n.Rect().SetAnchoredPosition({0, -200});
    auto& img = n.AddComponent<Image>();
    img.SetRadialGradient({{0, theme::colors::Quiet.WithAlpha(0.35f)}, {1, theme::colors::Quiet.WithAlpha(0)}});
    // Light is only decoration and must not take taps meant for the buttons.
    img.SetRaycastTarget(false);
    return img;
  };
  screen._spotLeft = &spot("SpotLeft", 0.1f);
  screen._spotRight = &spot("SpotRight", 0.9f);
  auto& spotsAnim = spots.AddComponent<Animator>();
  // One clip for each outcome: both spots go from 0 to full strength, or to 0.5 after a loss, in
  // 0.8 seconds. The clips find the spots by node name, so the names here must match those given
  // to spot above.
  for (auto [state, strength] : {std::pair{LessonResultScreenBehaviour::SpotAnim, 1.f},
                                 std::pair{LessonResultScreenBehaviour::SpotAnimHalf, 0.5f}}) {
    auto clip = std::make_shared<Clip>();
    clip->name = state;
    for (const char* side : {"SpotLeft", "SpotRight"})
      clip->Key(side, Property::GroupAlpha, 0, 0, Ease::OutSine).Key(side, Property::GroupAlpha, 0.8f, strength);
    spotsAnim.AddState(state, std::move(clip));
  }
  screen._spotsAnim = &spotsAnim;

  host::Node& column = theme::VStack(content, "Column", theme::Gap);
  column.Rect().Stretch(theme::Margin * 2, theme::Margin * 3, theme::Margin * 2, theme::Margin * 4);
  if (tablet) {
    // A phone's column at 1.5 times in the middle, as the dialogs are on a tablet.
    column.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Replaces the stretched size: 1100 by 1900 at scale 1.5 covers 1650 by 2850.
    column.Rect().SetSizeDelta({1100, 1900});
    column.Rect().SetLocalScale({1.5f, 1.5f});
  }
  column.GetComponent<LayoutGroup>()->SetChildForceExpand(true, false);
  column.GetComponent<LayoutGroup>()->SetChildAlignment(Alignment::MiddleCenter);

  host::Node& badge = column.AddChild("Badge");
  badge.AddComponent<LayoutElement>().SetPreferred({-1, 420});
  // The badge pops in: its star grows from small, a little past its size and back.
  auto& badgeAnim = badge.AddComponent<Animator>();
  // The default state holds the star at full size until Show plays the pop, which ends at the same
  // scale.
  auto rest = std::make_shared<Clip>();
  rest->name = "Rest";
  rest->KeyScale("Star", 0, {1, 1});
  badgeAnim.AddState("Rest", std::move(rest));
  badgeAnim.SetDefaultState("Rest");
  auto pop = std::make_shared<Clip>();
  pop->name = LessonResultScreenBehaviour::ResultScreenAnim;
  pop->KeyScale("Star", 0, {0.4f, 0.4f}, Ease::OutCubic)
      .KeyScale("Star", 0.3f, {1.12f, 1.12f}, Ease::InOutSine)
      .KeyScale("Star", 0.45f, {1, 1});
  badgeAnim.AddState(LessonResultScreenBehaviour::ResultScreenAnim, std::move(pop));
  screen._animator = &badgeAnim;
  // Added before the star so that it is drawn behind it.
  host::Node& sun = badge.AddChild("SunLight");
  sun.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  sun.Rect().SetSizeDelta({520, 520});
  auto& sunImg = sun.AddComponent<Image>();
  sunImg.SetRadialGradient(
      {{0, theme::colors::Groups[1].WithAlpha(0.55f)}, {1, theme::colors::Groups[1].WithAlpha(0)}});
  sunImg.SetRaycastTarget(false);
  screen._sunLight = &sunImg;
  screen._star = &theme::Icon(badge, "star", 300);
  // The badge's clips look for a child of this name; under another name the star would not pop.
  screen._star->GetNode().SetName("Star");
  screen._star->Rect().Stretch();
  screen._check = &theme::Icon(badge, "check_circle", 96);
  screen._check->GetNode().SetName("Check");
  screen._check->SetColor(theme::colors::Groups[2]);
  screen._check->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  screen._check->Rect().SetSizeDelta({110, 110});
  screen._check->Rect().SetAnchoredPosition({120, -110});

  screen._titleText = &theme::Title(column);
  screen._titleText->SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  screen._subTitle = &theme::Body(column);
  screen._subTitle->GetNode().SetName("Subtitle");
  screen._subTitle->SetColor(theme::colors::Quiet);

  // The gap is 0 because the spaces around the slash are part of the count's text.
  host::Node& number = theme::HStack(column, "LessonNumber", 0);
  number.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  screen._lessonNumber = &theme::Heading(number);
  screen._lessonCount = &theme::Heading(number);
  screen._lessonCount->SetColor(theme::colors::Quiet);

  host::Node& pack = theme::HStack(column, "Pack", theme::Gap);
  pack.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  screen._samplePackCover = &TreskScripts::Screens::CoverImage(pack, "Cover", 120);
  screen._samplePackName = &theme::Body(pack);
  screen._samplePackName->GetNode().SetName("PackName");
  screen._samplePackName->SetWrap(false);
  theme::Spacer(column, theme::Gap * 2);

  // The label starts empty because SetWinScreen and SetFailScreen write it for each result.
  auto& next = theme::PrimaryButton(column, "NextButton", "", &screen, &LessonResultScreenBehaviour::OnNextClicked);
  next.GetNode().GetComponent<LayoutElement>()->SetPreferred({-1, theme::ButtonHeight});
  screen._nextButton = &next.GetNode();
  // Relies on the theme's button having a child named "Label" with a Text on it.
  screen._nextButtonText = next.GetNode().Find("Label")->GetComponent<Text>();
  auto& list = theme::QuietButton(column, "LessonListButton", "lesson_result_back_lesson_button", &screen,
                                  &LessonResultScreenBehaviour::OnGoToLessonListClicked);
  // This label is the same for a win and a loss, so its key is set once here and not in the view
  // calls.
  TreskScripts::Screens::TranslateLabel(list.GetNode(), "lesson_result_back_lesson_button");
  screen._goToLessonList = &list.GetNode();
  auto& catalogue = theme::QuietButton(column, "CatalogueButton", "lesson_result_catalogue", &screen,
                                       &LessonResultScreenBehaviour::OnGoToCatalogClicked);
  TreskScripts::Screens::TranslateLabel(catalogue.GetNode(), "lesson_result_catalogue");
  screen._goToCatalog = &catalogue.GetNode();
  // Root is a structured binding, which a return does not move from by itself, hence the explicit
  // move.
  return std::move(root);
}

}  // namespace GorrinScripts::Lessons::ResultScreen
