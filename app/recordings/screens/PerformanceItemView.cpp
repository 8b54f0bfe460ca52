/*
 * Draws one row of the records list and builds the node tree it lives in. Button clicks and the
 * end of a drag on the seek bar go to the presenter, and the presenter's answers come back through
 * the setters. While the row's take is active, a routine asks the presenter for a fresh position
 * and time twice a second. The presenter pointer can be null between bindings, so it is tested
 * before each use, and the routine's id doubles as the sign that one is running.
 */
#include "app/recordings/screens/PerformanceItem.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Performance {

namespace {
constexpr float SecondaryButtonWidth = 84;
}  // namespace

using QUV::Kit::BaseKit::Utils::Precondition;

void PerformanceItemViewBehaviour::OnCreate() {
  // _shareIcon is left out of the check because SetShareIconForTarget tests it before use; the
  // widgets listed here are used without a test.
  Precondition::CheckNotNull("PerformanceItemViewBehaviour", _performanceTitle, _performanceCreationDate,
                             _performanceCurrentTime, _performanceDuration, _performanceCover, _playPauseButtonImage,
                             _progressSlider);
  // The player is moved once, with the slider's value at the end of the drag, and not at each step
  // of the finger.
  _slideEnd = _progressSlider->SlideEnd().Subscribe(host::Guard(this, [this] {
    if (_presenter) _presenter->OnPerformanceProgressSeek(_progressSlider->value());
  }));
}

void PerformanceItemViewBehaviour::OnDestroy() { _slideEnd.Reset(); }

// A row scrolled out of view is deactivated, which stops its routine; scrolled back, it follows the player again
// from where the player is now.
void PerformanceItemViewBehaviour::OnDisable() { _updateProgressRoutine.reset(); }

void PerformanceItemViewBehaviour::OnEnable() {
  if (!_progressActive || !_presenter) return;
  // Refresh by hand first: the routine waits half a second before its first update, and until then
  // the row would show the position it had when it was hidden.
  _presenter->UpdatePerformanceProgressAndTime();
  // The test on the id keeps the row at one routine if SetPerformanceProgressState has already
  // started it.
  if (!_updateProgressRoutine) _updateProgressRoutine = StartRoutine(UpdateProgress(this), "UpdateProgress");
}

void PerformanceItemViewBehaviour::SetPresenter(PerformanceItemContract::Presenter* presenter) {
  _presenter = presenter;
  // Unbinding also ends progress, which stops the routine, locks the slider and brings the
  // duration label back. Binding leaves the progress state for the presenter to set.
  if (!presenter) SetPerformanceProgressState(false);
}

void PerformanceItemViewBehaviour::SetPerformanceTitle(const std::string& title) { _performanceTitle->SetText(title); }
void PerformanceItemViewBehaviour::SetPerformanceCreationDate(const std::string& date) {
  _performanceCreationDate->SetText(date);
}
void PerformanceItemViewBehaviour::SetPerformanceDuration(const std::string& duration) {
  _performanceDuration->SetText(duration);
}
void PerformanceItemViewBehaviour::SetPlayPauseButtonState(bool playing) {
  _playPauseButtonImage->SetText(playing ? _pauseIcon : _playIcon);
}
void PerformanceItemViewBehaviour::SetPerformanceProgress(float progress) {
  // The finger has the handle: the player's position waits until it lets go.
  if (!_progressSlider->IsSliding()) _progressSlider->SetValueWithoutNotify(progress);
}
void PerformanceItemViewBehaviour::SetShareIconForTarget(bool android) {
  if (_shareIcon) _shareIcon->SetText(android ? _shareAndroid : _shareIos);
}
void PerformanceItemViewBehaviour::SetCurrentTime(const std::string& time) { _performanceCurrentTime->SetText(time); }

// The two time labels trade places: the running time shows while the take is active, the full
// length otherwise. Repeated calls with the same value neither start a second routine nor stop one
// twice.
void PerformanceItemViewBehaviour::SetPerformanceProgressState(bool active) {
  _progressActive = active;
  _progressSlider->SetInteractable(active);
  _performanceCurrentTime->GetNode().SetActive(active);
  _performanceDuration->GetNode().SetActive(!active);
  // A row that is not active in the scene only records the flag; OnEnable starts the routine once
  // the row is in sight.
  if (active && !_updateProgressRoutine && GetNode().ActiveInHierarchy()) {
    _updateProgressRoutine = StartRoutine(UpdateProgress(this), "UpdateProgress");
  } else if (!active && _updateProgressRoutine) {
    StopRoutine(*_updateProgressRoutine);
    _updateProgressRoutine.reset();
  }
}

// Waits first and updates after, so ten seconds of play give about twenty updates. The presenter
// is tested again after the wait because the row may have been unbound during that half second.
// When the loop ends by itself it clears the id, otherwise the next activation would take the
// routine for a running one and start none.
host::Routine PerformanceItemViewBehaviour::UpdateProgress(PerformanceItemViewBehaviour* self) {
  while (self->_presenter) {
    co_await host::Seconds(0.5);
    if (self->_presenter) self->_presenter->UpdatePerformanceProgressAndTime();
  }
  self->_updateProgressRoutine.reset();
}

void PerformanceItemViewBehaviour::OnShareButtonClicked() {
  if (_presenter) _presenter->OnShareButtonClicked();
}
void PerformanceItemViewBehaviour::OnMoreActionButtonClicked() {
  if (_presenter) _presenter->OnMoreActionButtonClicked();
}
void PerformanceItemViewBehaviour::OnPlayPauseButtonClicked() {
  if (_presenter) _presenter->OnPlayPauseButtonClicked();
}

host::NodePtr PerformanceItemTemplate() {
  auto root = std::make_unique<host::Node>("PerformanceItem");
  // Inactive before the component is added: OnCreate requires the widget pointers, and they are
  // filled only further down.
  root->SetActive(false);
  auto& view = root->AddComponent<PerformanceItemViewBehaviour>();
  root->AddComponent<host::ui::LayoutElement>().SetPreferred({-1, 260});
  auto& bg = root->AddComponent<host::ui::Image>();
  bg.SetColor(theme::colors::Surface);
  bg.SetRadius(theme::Radius);
  bg.SetOutline(3, theme::colors::Edge);
  auto& row = root->AddComponent<host::ui::HorizontalLayoutGroup>();
  row.SetPadding({32, 32, 30, 30});
  row.SetSpacing(theme::Gap);
  row.SetControlChildSize(true, true);
  row.SetChildForceExpand(false, false);
  row.SetChildAlignment(host::ui::Alignment::MiddleLeft);

  view._performanceCover = &Screens::CoverImage(*root, "Cover", 180);

  host::Node& middle = theme::VStack(*root, "Details", 6);
  // Only the row's spare width, whatever the name's length, so every row's buttons line up.
  auto& details = middle.AddComponent<host::ui::LayoutElement>();
  details.SetFlexible({1, 0});
  details.SetMin({0, -1});
  details.SetPreferred({0, -1});
  middle.GetComponent<host::ui::LayoutGroup>()->SetChildForceExpand(true, false);
  view._performanceTitle = &theme::Heading(middle);
  view._performanceTitle->GetNode().SetName("Title");
  // One line only, since the row's preferred height is fixed and a second line would have no room
  // of its own.
  view._performanceTitle->SetWrap(false);
  view._performanceTitle->SetFontSize(44);
  host::Node& facts = theme::HStack(middle, "Facts", theme::Gap);
  facts.GetComponent<host::ui::LayoutGroup>()->SetChildForceExpand(false, false);
  facts.GetComponent<host::ui::LayoutGroup>()->SetChildAlignment(host::ui::Alignment::MiddleLeft);
  view._performanceCreationDate = &theme::Caption(facts);
  view._performanceCreationDate->GetNode().SetName("Date");
  view._performanceDuration = &theme::Caption(facts);
  view._performanceDuration->GetNode().SetName("Duration");
  // Shares the line with the duration; SetPerformanceProgressState shows one of the two at a time.
  view._performanceCurrentTime = &theme::Caption(facts);
  view._performanceCurrentTime->GetNode().SetName("CurrentTime");
  view._performanceCurrentTime->SetColor(theme::colors::White);
  view._progressSlider = &Screens::SeekBar(middle, "Progress");

  auto& play = theme::IconButton(*root, "PlayButton", "play_arrow", &view,
                                 &PerformanceItemViewBehaviour::OnPlayPauseButtonClicked);
  // The icon is a text component, so switching between play and stop is a change of text. The
  // child named "Icon" has to exist, as the result of Find is used without a test.
  view._playPauseButtonImage = play.GetNode().Find("Icon")->GetComponent<host::ui::Text>();
  auto& share =
      theme::IconButton(*root, "ShareButton", "share", &view, &PerformanceItemViewBehaviour::OnShareButtonClicked);
  view._shareIcon = share.GetNode().Find("Icon")->GetComponent<host::ui::Text>();
  auto& more = theme::IconButton(*root, "MoreButton", "more_vert", &view,
                                 &PerformanceItemViewBehaviour::OnMoreActionButtonClicked);
  // Play is the row's one round button; share and more are bare icons in narrower cells, so a name of
  // sixteen letters still fits beside them on a phone.
  for (host::ui::Button* secondary : {&share, &more}) {
    secondary->GetNode().GetComponent<host::ui::LayoutElement>()->SetPreferred(
        {SecondaryButtonWidth, theme::ButtonHeight});
    secondary->GetNode().GetComponent<host::ui::Image>()->SetColor(host::render::colors::Transparent);
  }
  return root;
}

}  // namespace TreskScripts::Performance
