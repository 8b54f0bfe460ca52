/*
 * Runs the popup for one saved take, with its cover, name and length, a preview, sharing and
 * closing. SetPerformanceId binds the take, and Show then fills the view, loads the take into the
 * player and follows the player's state until Hide. Clicks go from the screen to the presenter,
 * and the preview icon follows the player's events, not the clicks. Closing passes through the
 * interstitial manager, whose callback hides the popup.
 */
#include "app/recordings/screens/SavedPerformanceScreen.h"
#include "app/shell/backkey/BackKeyCloses.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Transitions.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PerformanceView {

using QUV::Kit::BaseKit::Utils::Precondition;
using E = Event::EventEnums;

SavedPerformancePresenter::SavedPerformancePresenter(SavedPerformanceContract::View* view,
                                                     const PerformanceReferencesPack& services)
    : _view(view), _services(services) {
  // Covers each service pointer the presenter dereferences. showMessage may be empty and is tested
  // where it is called.
  Precondition::CheckNotNull("SavedPerformancePresenter", view, services.screenManager, services.performanceRepository,
                             services.performancePlayer, services.eventManager, services.samplePackRepository,
                             services.interstitialManager, services.amplitudeSender);
}

// Only binds the take; the view and the player are left alone until Show. An unknown id throws.
void SavedPerformancePresenter::BindPerformance(const std::string& performanceId) {
  _performance = _services.performanceRepository->GetPerformanceById(performanceId);
  if (!_performance) throw host::ArgumentError("Performance not found with this id : " + performanceId);
}

void SavedPerformancePresenter::Show() {
  if (!_performance) throw host::InvalidOperation("You have not bound performance!");
  auto* packs = _services.samplePackRepository;
  const std::string packId = _performance->SamplePackId;
  _view->SetImagePackCover(
      Screens::CoverFileIdOf([&] { return packs->GetSamplePackForId(packId); }, _services.screenQuality));
  _view->SetTextDuration(Performance::PerformanceUtils::GetTimeFormat(_performance->Duration));
  _view->SetPerformanceName(_performance->DisplayName);
  _services.performancePlayer->Load(*_performance);
  // Subscribed after Load, so a change raised while loading does not reach the view; the icon is
  // then set to its stopped state explicitly. The handler uses this presenter directly, which is
  // one more reason for Hide to drop the subscription.
  _playingState = _services.performancePlayer->PlayingStateChanged().Subscribe(
      [this](bool playing) { PlayingStateChanged(playing); });
  _view->SetPreviewIndicator(false);
}

// From here on the player can be used elsewhere without changing the hidden popup.
void SavedPerformancePresenter::Hide() { _playingState.Reset(); }

// The player is shared, so an event may concern another take. If the popup shows take "a" while
// the player holds "b", the ids differ and the icon stays as it is. Nothing loaded or nothing
// bound is ignored too.
void SavedPerformancePresenter::PlayingStateChanged(bool isPlaying) {
  auto loaded = _services.performancePlayer->GetLoadedPerformance();
  if (_performance && loaded && loaded->Id == _performance->Id) _view->SetPreviewIndicator(isPlaying);
}

// Sets no icon itself: the player's event comes back through PlayingStateChanged and does it. The
// analytics event goes out on play and not on pause, so play, pause, play sends two.
void SavedPerformancePresenter::OnPreviewPerformanceClicked() {
  auto* player = _services.performancePlayer;
  if (player->IsPlaying()) {
    player->Pause();
    return;
  }
  player->Play();
  if (_performance)
    _services.eventManager->SendUserRecordPlayedEvent(E::UserRecordPlayedEventSource::PopUp, _performance->Id);
}

void SavedPerformancePresenter::OnCloseClicked() {
  if (_performance)
    _services.eventManager->SendPopUpRecordDismissEvent(E::PopUpRecordDismissEventAction::Cancel, _performance->Id,
                                                        static_cast<float>(_performance->Duration));
  // Playback ends before the interstitial is requested, so the take does not sound over it.
  _services.performancePlayer->Stop();
  auto* screens = _services.screenManager;
  // The popup is hidden in the callback and not here, and it is hidden whichever value the
  // callback receives. The lambda captures the screen manager and not this presenter, so it does
  // not depend on the presenter if it runs later; the screen manager must still exist then.
  _services.interstitialManager->ShowInterstitialIfAppropriate(
      Common::ButtonNavigationEnum::SavedPerformanceQuit, [screens](bool) {
        screens->HideSavedPerformanceScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::FadeBottom);
      });
}

void SavedPerformancePresenter::OnSharePerformanceClicked() {
  // Playback stops even when no take is bound; only the rest of the method needs one.
  _services.performancePlayer->Stop();
  if (!_performance) return;
  // Both analytics events go out before the share is attempted, so they count requests to share
  // and not successful shares.
  _services.eventManager->SendUserRecordSharedEvent(E::UserRecordSharedEventSource::PopUpSaveRecord, _performance->Id);
  _services.amplitudeSender->SendUserRecordShared(_performance->SamplePackId);
  auto result = Performance::PerformanceUtils::SharePerformance(_performance->AudioFilePath, _services.deviceTarget);
  if (!result.shared) host::log::Warn("The take could not be shared: {}", result.error);
  // The user is told the outcome in both cases, while the log gets only failures.
  if (_services.showMessage) _services.showMessage(Screens::ShareOutcomeText(result));
}

void SavedPerformanceScreen::OnCreate() {
  _screenName = ScreenNavigationEnum::SavedPerformanceScreen;
  ScreenBehaviour::OnCreate();
  Precondition::CheckNotNull("SavedPerformanceScreen", _packCoverImage, _timeText, _nameText, _preview);
  _presenter = std::make_unique<SavedPerformancePresenter>(this, _services);
}

// Needs the presenter, which OnCreate makes, so the screen must have been created before a take is
// given to it.
void SavedPerformanceScreen::SetPerformanceId(const std::string& performanceId) {
  _presenter->BindPerformance(performanceId);
}

void SavedPerformanceScreen::Show(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  ScreenBehaviour::Show(origin, orientation);
  // Throws when no take was bound, so SetPerformanceId comes first.
  _presenter->Show();
}

void SavedPerformanceScreen::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  ScreenBehaviour::Hide(destination, orientation);
  _presenter->Hide();
}

void SavedPerformanceScreen::SetImagePackCover(const std::optional<std::string>& coverFileId) {
  Screens::ShowCover(*_packCoverImage, coverFileId, _services.distantSpriteDisplayer, _services.placeHolderManager);
}
void SavedPerformanceScreen::SetTextDuration(const std::string& duration) { _timeText->SetText(duration); }
void SavedPerformanceScreen::SetPerformanceName(const std::string& displayName) { _nameText->SetText(displayName); }
void SavedPerformanceScreen::SetPreviewIndicator(bool isPlaying) {
  _preview->SetText(isPlaying ? _previewPause : _previewPlay);
}

void SavedPerformanceScreen::OnPreviewPerformanceClicked() { _presenter->OnPreviewPerformanceClicked(); }
void SavedPerformanceScreen::OnCloseClicked() { _presenter->OnCloseClicked(); }
void SavedPerformanceScreen::OnSharePerformanceClicked() { _presenter->OnSharePerformanceClicked(); }

host::NodePtr SavedPerformanceTemplate(const PerformanceReferencesPack& services, bool tablet) {
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<SavedPerformanceScreen>("SavedPerformanceScreen",
                                                                                    theme::Layer::Popup, tablet);
  // The back key closes as the button does, with the same dismiss event, the stop of the player
  // and the interstitial.
  root->AddComponent<GlobalInput::BackKeyCloses>().close =
      theme::Call(&screen, &SavedPerformanceScreen::OnCloseClicked);
  // Filled while the screen is hidden, because OnCreate hands the services to the presenter, whose
  // constructor checks them.
  screen._services = services;
  host::Node& content = theme::ScreenContent(*root, tablet);
  host::Node& card = Screens::DialogCard(content, "saved_record_title", tablet);
  Screens::TranslateLabel(card, "saved_record_title");

  host::Node& top = theme::HStack(card, "Take", theme::Gap);
  top.GetComponent<host::ui::LayoutGroup>()->SetChildForceExpand(false, false);
  screen._packCoverImage = &Screens::CoverImage(top, "PackCover", 220);
  host::Node& words = theme::VStack(top, "Words", 12);
  // The words take the width left beside the cover, and that width decides where a long name
  // wraps.
  words.AddComponent<host::ui::LayoutElement>().SetFlexible({1, 0});
  words.GetComponent<host::ui::LayoutGroup>()->SetChildAlignment(host::ui::Alignment::MiddleLeft);
  screen._nameText = &theme::Heading(words);
  screen._nameText->GetNode().SetName("Name");
  // A long name wraps onto a second line at the heading's size, and only past that is it cut: the title keeps
  // one size whatever the take is called.
  auto style = screen._nameText->style();
  style.wrap = true;
  style.maxLines = 2;
  style.overflow = host::render::Overflow::Ellipsis;
  // style is a copy, so the changes above have no effect until it is set back.
  screen._nameText->SetStyle(style);
  screen._timeText = &theme::Caption(words);
  screen._timeText->GetNode().SetName("Duration");

  host::Node& actions = theme::HStack(card, "Actions", theme::Gap * 2);
  actions.GetComponent<host::ui::LayoutGroup>()->SetChildForceExpand(false, false);
  auto& play = theme::IconButton(actions, "PreviewButton", "play_arrow", &screen,
                                 &SavedPerformanceScreen::OnPreviewPerformanceClicked);
  // The icon's text is what SetPreviewIndicator swaps. The child must be named "Icon", since the
  // result of Find is used untested.
  screen._preview = play.GetNode().Find("Icon")->GetComponent<host::ui::Text>();
  theme::IconButton(actions, "ShareButton", "share", &screen, &SavedPerformanceScreen::OnSharePerformanceClicked);
  auto& close =
      theme::QuietButton(card, "CloseButton", "saved_record_close", &screen, &SavedPerformanceScreen::OnCloseClicked);
  Screens::TranslateLabel(close.GetNode(), "saved_record_close");
  // Moved explicitly, as a structured binding is not moved implicitly on return.
  return std::move(root);
}

}  // namespace TreskScripts::PerformanceView
