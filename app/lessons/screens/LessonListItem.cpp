/*
 * Shows one lesson as a row of the lesson list and builds the node tree of such a row. The
 * presenter takes the lesson and the services from its config in HandleDataChange; PrepareView
 * relies on them to fill the view with title, click action, state and star, so the data must
 * arrive first. AbandonView unhooks the presenter and the click action, which leaves the row free
 * for another lesson. The view turns the state into visible parts and runs two animations, a
 * bounce and a shake that answers taps on a locked row.
 */
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/screens/LessonListScreen.h"
#include "app/lessons/screens/PadPreviewView.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/core/Host.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace GorrinScripts::Lessons::ListScreen {

// Pads to at least two digits: Index 3 gives "Lesson 03", 12 gives "Lesson 12" and 100 gives
// "Lesson 100".
std::string LessonListItemPresenter::TitleOf(const Lesson& lesson) { return fmt::format("Lesson {:02}", lesson.Index); }

// The lock is tested first because a score of 0 cannot tell a locked lesson from an open one not
// yet won. With 4 stored for the pack and no unlock-all, lesson 3 is Tried, lesson 4 is New and
// lesson 5 is Locked.
LessonViewState LessonListItemPresenter::StateOf(const Lesson& lesson, const Score::LessonScoreManager& scores) {
  if (!scores.IsLessonUnlocked(lesson)) return LessonViewState::Locked;
  return scores.GetBestScoreForLesson(lesson) > 0 ? LessonViewState::Tried : LessonViewState::New;
}

void LessonListItemPresenter::HandleDataChange() {
  // The cast is unchecked, so this presenter must be given no other kind of config.
  const auto& config = static_cast<const LessonListItemConfig&>(*_config);
  _lesson = config.Lesson;
  _position = config.Position;
  _services = config.ReferencePack;
}

void LessonListItemPresenter::PrepareView(const RecyclableEntryConfig& data) {
  const auto& config = static_cast<const LessonListItemConfig&>(data);
  auto* view = _viewObject->GetComponent<TreskScripts::Lessons::ListScreen::LessonListItemViewBehaviour>();
  _view = view;
  _viewObject->SetName("Lesson:" + std::to_string(_lesson->Index));
  _view->SetPresenter(this);
  _view->SetTitle(TitleOf(*_lesson));
  // The action and the lesson pointer are captured by copy, so a tap depends neither on the config
  // reference nor on this presenter.
  _view->SetOnLessonListItemViewClickAction([click = config.ClickAction, lesson = _lesson] {
    if (click) click(*lesson);
  });
  _view->SetLessonState(StateOf(*_lesson, *_services.lessonScoreManager));
  _view->SetStarUnlocked(_services.lessonScoreManager->IsLessonSucceed(*_lesson));
  // A reused row may still carry the bounce of the lesson it showed before.
  _view->DisableBounce();
}

void LessonListItemPresenter::AbandonView() {
  // Nothing is left to undo if no view was prepared or if OnViewDestroyed has already dropped it.
  if (!_view) return;
  // The view calls its presenter from OnStart and OnDestroy; without this an abandoned row would
  // still report to a presenter that no longer serves it.
  _view->SetPresenter(nullptr);
  _view->SetOnLessonListItemViewClickAction(nullptr);
  _viewObject->SetName("LessonRow");
  _view = nullptr;
}

void LessonListItemPresenter::OnViewStarted() {
  if (_view) _view->DisableBounce();
}

void LessonListItemPresenter::OnViewDestroyed() {
  if (_view) _view->DisableBounce();
  // Forgotten here so that a later AbandonView does not touch a destroyed view.
  _view = nullptr;
}

}  // namespace GorrinScripts::Lessons::ListScreen

namespace TreskScripts::Lessons::ListScreen {

void LessonListItemViewBehaviour::OnStart() {
  if (_presenter) _presenter->OnViewStarted();
}

void LessonListItemViewBehaviour::OnDestroy() {
  if (_presenter) _presenter->OnViewDestroyed();
}

void LessonListItemViewBehaviour::SetLessonState(LessonViewState state) {
  struct Look {
    bool lock, launch;
    float alpha;
    bool play, nextBg, standardBg, retry;
  };
  // The state's number is the index into this table, so the entries must keep the numeric order of
  // LessonViewState. In each entry exactly one of lock, play and retry is on, and exactly one
  // background.
  static constexpr Look Looks[] = {
      {true, false, ViewAlphaWhenLocked, false, false, true, false},  // Locked
      {false, true, 1, false, false, true, true},                     // Tried
      {false, true, 1, true, true, false, false},                     // New
  };
  const Look& look = Looks[static_cast<int>(state)];
  // Kept for OnLockedRowTapped, which shakes the row only in the Locked state.
  _state = state;
  _lockButtonGO->SetActive(look.lock);
  _launchLessonButton->SetInteractable(look.launch);
  _canvasGroup->SetAlpha(look.alpha);
  _playButtonGO->SetActive(look.play);
  _nextLessonToPlayBg->SetActive(look.nextBg);
  _standardBg->SetActive(look.standardBg);
  _retryButtonGO->SetActive(look.retry);
}

void LessonListItemViewBehaviour::SetTitle(const std::string& title) { _title->SetText(title); }

void LessonListItemViewBehaviour::SetStarUnlocked(bool isStarUnlock) {
  _starUnlocked = isStarUnlock;
  _star->SetText(isStarUnlock ? "star" : "star_border");
  // An unearned star is an outline in the quiet ink, which reads on the plain and on the deep row alike.
  _star->SetColor(isStarUnlock ? theme::colors::Groups[1] : theme::colors::Quiet);
}

void LessonListItemViewBehaviour::SetContentVisibility(bool visible) { _container->SetActive(visible); }

void LessonListItemViewBehaviour::OnLessonListItemViewClicked() {
  // Runs a copy, so the action may lead to the row being abandoned, which clears the stored one,
  // while it is still executing.
  if (auto action = _onClickAction) action();
}

void LessonListItemViewBehaviour::OnLockedRowTapped() {
  // LockedRowTap stays on the row in every state, so taps on open rows arrive here too and have to
  // be ignored.
  if (_state != LessonViewState::Locked || !GetNode().ActiveInHierarchy()) return;
  // A tap during a shake starts it afresh, so two routines never move the same content.
  if (_shake) StopRoutine(*std::exchange(_shake, std::nullopt));
  _shake = StartRoutine(Shake(this), "LessonListItemLockedShake");
}

// Three swings to each side that die away, on the content only, so the row keeps its place in the list.
host::Routine LessonListItemViewBehaviour::Shake(LessonListItemViewBehaviour* self) {
  host::Node& content = *self->_container;
  for (float t = 0; t < LockedShakeSeconds;) {
    // Falls from 1 to 0 over the shake and scales a sine of three full periods. At one twelfth of
    // the time the sine is 1 and this is 11/12, so the content stands 11/12 of LockedShakeDistance
    // from its place.
    const float left = 1 - t / LockedShakeSeconds;
    content.Rect().SetAnchoredPosition(
        {LockedShakeDistance * left * std::sin(t / LockedShakeSeconds * 6 * 3.14159265f), 0});
    co_await host::NextFrame();
    t += static_cast<float>(host::Host::Current().Time().deltaTime);
  }
  // Frames seldom end exactly on LockedShakeSeconds, so the last offset drawn is usually not 0 and
  // is cleared here.
  content.Rect().SetAnchoredPosition({0, 0});
  // The routine drops its own handle, so the next tap does not try to stop one that has ended.
  self->_shake.reset();
}

host::Routine LessonListItemViewBehaviour::Bounce(LessonListItemViewBehaviour* self) {
  // Time advances by a fixed 1/60 per frame, so one cycle takes 60 frames and the scale moves
  // between 0.96 and 1.04. The loop has no end of its own; DisableBounce stops it.
  for (float t = 0;; t += 1.0f / 60) {
    float s = 1 + 0.04f * std::sin(t * 6.2831853f);
    self->_rowBounceTransform->Rect().SetLocalScale({s, s});
    co_await host::NextFrame();
  }
}

void LessonListItemViewBehaviour::EnableBounce() {
  // A second start would overwrite the handle of the first routine, which could then no longer be
  // stopped.
  if (_bounce || !GetNode().ActiveInHierarchy()) return;
  _bounce = StartRoutine(Bounce(this), "LessonListItemBounceAnimation");
}

void LessonListItemViewBehaviour::DisableBounce() {
  if (_bounce) StopRoutine(*std::exchange(_bounce, std::nullopt));
  // Done even when nothing was bouncing: a stopped routine leaves the scale of its last frame, for
  // example 1.03.
  _rowBounceTransform->Rect().SetLocalScale({1, 1});
}

namespace {

// Beside the launch button, which a locked row disables: hears the tap that the button refuses.
struct LockedRowTap final : host::Component, host::ui::PointerClickHandler {
  LessonListItemViewBehaviour* view = nullptr;
  void OnPointerClick(host::ui::PointerEvent&) override {
    if (view) view->OnLockedRowTapped();
  }
};

}  // namespace

host::NodePtr LessonListItemTemplate(bool tablet, float width) {
  using namespace host::ui;
  const float height = tablet ? 220 : 200;
  auto root = std::make_unique<host::Node>("LessonRow");
  // The view uses its part pointers without null tests and they are filled in step by step below,
  // so the row is built inactive. It is also returned inactive, and the caller has to activate it.
  root->SetActive(false);
  root->Rect().SetSizeDelta({width, height});
  auto& view = root->AddComponent<LessonListItemViewBehaviour>();
  // Drawn, though clear, so that the row is found by its name; taps go through to the launch button.
  auto& hitArea = root->AddComponent<Image>();
  hitArea.SetColor(host::render::colors::Transparent);
  hitArea.SetRaycastTarget(false);

  // Two nested nodes keep the animations apart: Bounce scales this one, Shake moves the container
  // inside it, and neither touches the root that the list places.
  host::Node& bounce = root->AddChild("Bounce");
  bounce.Rect().Stretch(0, 0, 0, 0);
  view._rowBounceTransform = &bounce;
  host::Node& container = bounce.AddChild("Container");
  container.Rect().Stretch(0, 0, 0, 0);
  view._container = &container;
  view._canvasGroup = &container.AddComponent<CanvasGroup>();

  auto background = [&](const char* name, host::render::Color color) -> host::Node& {
    host::Node& n = container.AddChild(name);
    n.Rect().Stretch(0, 12, 0, 12);
    auto& img = n.AddComponent<Image>();
    img.SetColor(color);
    img.SetRadius(theme::Radius);
    img.SetRaycastTarget(false);
    return n;
  };
  view._standardBg = &background("StandardBackground", theme::colors::Surface);
  // The lesson to play next: its hue deep enough for white type, edged in the hue itself.
  view._nextLessonToPlayBg = &background("NextLessonBackground", theme::colors::Deep(theme::colors::Groups[4]));
  view._nextLessonToPlayBg->GetComponent<Image>()->SetOutline(4, theme::colors::Groups[4]);

  // The whole row is the launch button, so a tap anywhere on it starts the lesson.
  host::Node& launch = container.AddChild("LaunchButton");
  // The same insets as the backgrounds, so the area that takes taps matches the fill that is seen.
  launch.Rect().Stretch(0, 12, 0, 12);
  launch.AddComponent<Image>().SetColor(host::render::colors::Transparent);
  view._launchLessonButton = &launch.AddComponent<Button>();
  view._launchClick = view._launchLessonButton->OnClick().Subscribe(
      host::Guard(&view, [v = &view] { v->OnLessonListItemViewClicked(); }));
  launch.AddComponent<LockedRowTap>().view = &view;

  view._star = &theme::Icon(container, "star_border", 80);
  view._star->GetNode().SetName("Star");
  // The star, title, badges and preview cells all refuse raycasts, since otherwise they would
  // catch taps meant for the launch button.
  view._star->SetRaycastTarget(false);
  view._star->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  view._star->Rect().SetSizeDelta({96, 96});
  view._star->Rect().SetAnchoredPosition({theme::Margin + 48, 0});

  view._title = &theme::Heading(container);
  view._title->GetNode().SetName("Title");
  // The star is 96 wide around Margin + 48, so it ends at Margin + 96 and the title starts 32
  // after it.
  view._title->Rect().Stretch(theme::Margin + 128, 0, 200, 0);
  view._title->SetAlignment(host::render::TextAlign::Left, host::render::VerticalAlign::Middle);
  view._title->SetWrap(false);
  view._title->SetRaycastTarget(false);

  // Lock, Play and Retry are all placed on the same spot, which works because SetLessonState shows
  // one of them at a time.
  auto badge = [&](const char* name, const char* ligature) -> host::Node& {
    auto& icon = theme::Icon(container, ligature, 72);
    host::Node& n = icon.GetNode();
    n.SetName(name);
    n.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    n.Rect().SetSizeDelta({120, 120});
    n.Rect().SetAnchoredPosition({-(theme::Margin + 48), 0});
    icon.SetRaycastTarget(false);
    return n;
  };
  // A glimpse of the pad grid, left of the badge.
  host::Node& preview = container.AddChild("PadPreview");
  preview.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  // With the pivot on the right edge, the offset below places that edge at Margin + 140 from the
  // row's right side. The badge reaches to Margin + 108, which leaves a gap of 32.
  preview.Rect().SetPivot({1, 0.5f});
  preview.Rect().SetSizeDelta({96, height - 64});
  preview.Rect().SetAnchoredPosition({-(theme::Margin + 140), 0});
  auto& grid = preview.AddComponent<GridLayoutGroup>();
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount,
                     GorrinScripts::Lessons::ListScreen::PadPreviewView::NbCols);
  grid.SetGridSpacing({4, 4});
  grid.SetChildAlignment(Alignment::MiddleCenter);
  auto& pads = preview.AddComponent<GorrinScripts::Lessons::ListScreen::PadPreviewView>();
  pads._spacing = {2, 2};
  pads._colorActive = theme::colors::White;
  // Unlit cells in a half quiet ink, so the little grid still reads as a grid on a row's fill.
  pads._colorInactive = theme::colors::Quiet.WithAlpha(0.45f);
  // One cell per grid position, each starting unlit; Pads lists them in the same order as the
  // grid's children.
  for (int i = 0; i < pads.NbCols * pads.NbRows; ++i) {
    auto& cell = preview.AddChild("Pad").AddComponent<Image>();
    cell.SetColor(pads._colorInactive);
    cell.SetRadius(4);
    cell.SetRaycastTarget(false);
    pads.Pads.push_back(&cell);
  }

  view._lockButtonGO = &badge("Lock", "lock");
  view._lockButtonGO->GetComponent<Text>()->SetColor(theme::colors::Quiet);
  view._playButtonGO = &badge("Play", "play_circle_filled");
  view._retryButtonGO = &badge("Retry", "replay");
  view._retryButtonGO->GetComponent<Text>()->SetColor(theme::colors::Quiet);
  // Has to come after all the parts exist, because both setters dereference them. The row starts
  // locked and without a star until PrepareView sets the real values.
  view.SetLessonState(LessonViewState::Locked);
  view.SetStarUnlocked(false);
  return root;
}

}  // namespace TreskScripts::Lessons::ListScreen
