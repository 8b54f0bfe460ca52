/*
 * Builds the pop-up that invites the user to a lesson and carries out the two answers. A button or
 * the back key calls the behaviour, which hands the answer to the presenter and then runs the
 * callback given to ShowPopup. The presenter reports the answer to both analytics services,
 * changes the screens, updates the feature discovery and shows the banner again that it hid when
 * the pop-up appeared. The template must have set the services and both button nodes before
 * OnCreate runs, which checks the buttons and builds the presenter from the services.
 */
#include "app/lessons/screens/IncentivePopupBehaviour.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/packs/sample/SampleManager.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/shell/backkey/BackKeyCloses.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::IncentivePopUp {

using FeatureDiscovery::DiscoveryState;
using FeatureDiscovery::Feature;
using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

// The sample manager and dismissCoachMark are left out of this check because
// OnPositiveButtonClicked tests each of them before use.
IncentivePopupPresenter::IncentivePopupPresenter(const LessonScreensServices& services) : _services(services) {
  Precondition::CheckNotNull("IncentivePopupPresenter", services.screenManager, services.eventManager,
                             services.amplitudeSender, services.lessonRepository, services.bannerManager,
                             services.featureDiscoveryManager);
}

void IncentivePopupPresenter::OnViewStateChanged(Screen::Visibility visibility) {
  // Reacts to Showing alone, so the other visibility changes neither hide the banner nor report
  // the pop-up as displayed again.
  if (visibility != Screen::Visibility::Showing) return;
  _services.bannerManager->Hide();
  _services.eventManager->SendFtueModalDisplayed();
  _services.amplitudeSender->SendFtueModalDisplayed();
}

void IncentivePopupPresenter::OnPositiveButtonClicked() {
  _services.eventManager->SendFtueModalDismissed(Event::FtueModalDismissReason::PositiveButtonClicked);
  _services.amplitudeSender->SendFtueModalDismissed(Event::FtueModalDismissReason::PositiveButtonClicked);
  std::vector<GorrinScripts::Lessons::LessonPtr> lessons;
  // Without a sample manager or a current pack the list stays empty, and the answer leads to the
  // free pads like a pack without lessons.
  if (_services.sampleManager) {
    if (auto current = _services.sampleManager->GetCurrentSamplePackId())
      lessons = _services.lessonRepository->GetLessonsForSamplePack(*current);
  }
  if (!lessons.empty()) {
    // front() needs the test above, and it is the pack's first lesson because the repository
    // returns them in Index order.
    _services.screenManager->ShowPadScreenLesson(ScreenNavigationEnum::LessonList, *lessons.front(),
                                                 TransitionOrientation::Right);
    _services.screenManager->HideIncentivePopup(ScreenNavigationEnum::LessonPad, TransitionOrientation::Bottom);
  } else {
    _services.screenManager->HideIncentivePopup(ScreenNavigationEnum::FreePad, TransitionOrientation::Bottom);
  }
  // Both features are marked whether or not a lesson was opened, so a pack without lessons does
  // not leave the invitation unanswered.
  _services.featureDiscoveryManager->MarkFeatureAsDiscovered(Feature::IncentivePopupClosed);
  _services.featureDiscoveryManager->MarkFeatureAsDiscovered(Feature::OpenLesson);
  // The callback is optional, and calling an empty std::function would throw.
  if (_services.dismissCoachMark) _services.dismissCoachMark();
  _services.bannerManager->Show();
}

void IncentivePopupPresenter::OnNegativeButtonClicked() {
  _services.eventManager->SendFtueModalDismissed(Event::FtueModalDismissReason::NegativeButtonClicked);
  _services.amplitudeSender->SendFtueModalDismissed(Event::FtueModalDismissReason::NegativeButtonClicked);
  _services.screenManager->HideIncentivePopup(ScreenNavigationEnum::FreePad, TransitionOrientation::Bottom);
  _services.featureDiscoveryManager->MarkFeatureAsDiscovered(Feature::IncentivePopupClosed);
  // Here the two answers differ: declining leaves OpenLesson still to be discovered, while
  // accepting marks it as discovered.
  _services.featureDiscoveryManager->SetDiscoveryState(Feature::OpenLesson, DiscoveryState::ToDiscover);
  _services.bannerManager->Show();
}

void IncentivePopupBehaviour::OnCreate() {
  Precondition::CheckNotNull("IncentivePopupBehaviour", _letsDoItButton, _notNowButton);
  _screenName = ScreenNavigationEnum::IncentivePopup;
  ScreenBehaviour::OnCreate();
  // Must come before the subscription, whose handler uses the presenter without a null test.
  _presenter = std::make_unique<IncentivePopupPresenter>(_services);
  _visibility = VisibilityChanged().Subscribe(host::Guard(
      this, [this](const Screen::ScreenVisibilityData& d) { _presenter->OnViewStateChanged(d.visibility); }));
}

void IncentivePopupBehaviour::OnDestroy() { _visibility.Reset(); }

void IncentivePopupBehaviour::ShowPopup(ScreenNavigationEnum origin, TransitionOrientation orientation,
                                        std::function<void()> onPositiveClicked,
                                        std::function<void()> onNegativeClicked) {
  // The overlay is the card's parent node, so the card cannot be active in the hierarchy until the
  // overlay is.
  if (_backOverlay) _backOverlay->SetActive(true);
  Show(origin, orientation);
  // Both callbacks are replaced on each showing, so an empty one also clears what an earlier
  // caller left.
  _onPositiveClicked = std::move(onPositiveClicked);
  _onNegativeClicked = std::move(onNegativeClicked);
}

void IncentivePopupBehaviour::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  ScreenBehaviour::Hide(destination, orientation);
  if (_backOverlay) _backOverlay->SetActive(false);
}

void IncentivePopupBehaviour::OnPositiveClicked() {
  _presenter->OnPositiveButtonClicked();
  // Runs a copy, so a callback that calls ShowPopup again can replace the stored function without
  // destroying the one being executed. The presenter has finished its work by then.
  if (auto callback = _onPositiveClicked) callback();
}

void IncentivePopupBehaviour::OnNegativeClicked() {
  _presenter->OnNegativeButtonClicked();
  if (auto callback = _onNegativeClicked) callback();
}

host::NodePtr IncentivePopupTemplate(const LessonScreensServices& services, bool tablet) {
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<IncentivePopupBehaviour>("IncentivePopupBehaviour",
                                                                                     theme::Layer::Popup, tablet);
  screen._services = services;
  host::Node& card =
      TreskScripts::Screens::DialogCard(theme::ScreenContent(*root, tablet), "lesson_incentive_title", tablet);
  screen._backOverlay = card.Parent();
  Screens::TranslateLabel(card, "lesson_incentive_title");
  auto& icon = theme::Icon(card, "school", 160);
  icon.SetColor(theme::colors::Groups[2]);
  // The icon is created after the contents DialogCard made; index 0 moves it ahead of them among
  // the card's children.
  icon.GetNode().SetSiblingIndex(0);
  Screens::Translated(theme::Body(card), "lesson_incentive_body").SetColor(theme::colors::Quiet);
  auto& yes = theme::PrimaryButton(card, "LetsDoItButton", "lesson_incentive_yes", &screen,
                                   &IncentivePopupBehaviour::OnPositiveClicked);
  auto& no = theme::QuietButton(card, "NotNowButton", "lesson_incentive_no", &screen,
                                &IncentivePopupBehaviour::OnNegativeClicked);
  Screens::TranslateLabel(yes.GetNode(), "lesson_incentive_yes");
  Screens::TranslateLabel(no.GetNode(), "lesson_incentive_no");
  screen._letsDoItButton = &yes.GetNode();
  screen._notNowButton = &no.GetNode();
  // The back key declines, as "not now" does: the pop-up closes before the key can reach the pads below.
  root->AddComponent<GlobalInput::BackKeyCloses>().close =
      theme::Call(&screen, &IncentivePopupBehaviour::OnNegativeClicked);
  // The move must be written out: root is a structured binding, which a return statement does not
  // move by itself.
  return std::move(root);
}

}  // namespace TreskScripts::IncentivePopUp
