/*
 * Builds the lesson list screen and carries out what its presenter asks of it. LessonListTemplate
 * creates the nodes and fills the screen's pointers, OnCreate makes the presenter, and OnStart
 * forwards visibility events and begins configuring the recycler. Show calls the presenter's
 * SetupScreen, which comes back through DisplayLessons and the setters. Rows can be added only
 * after _started is set, so lessons arriving earlier wait in a routine. Hide releases the rows
 * after a delay, and a new Show cancels that release.
 */
#include "app/lessons/screens/LessonListScreen.h"

#include "app/ads/AdsBannerUiResizer.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

namespace TreskScripts::Lessons::ListScreen {

using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

// Rows are released this long after a hide, once the hide transition is over.
static constexpr double CleanUpDelay = 0.25;
// In a phone's units: on a tablet the screen is laid out as a phone's and drawn 1.5 times larger.
static constexpr float TabletListWidth = 1144;

void LessonListScreen::OnCreate() {
  // The template must have set these pointers before the screen is created.
  Precondition::CheckNotNull("LessonListScreen", _recyclerViewBehaviour, _title, _currentStars, _totalStars, _cover,
                             _goToCatalog, _emptyLine);
  _screenName = ScreenNavigationEnum::LessonList;
  // The presenter takes its own copy of _services, so a service replaced on the screen afterwards
  // does not reach it.
  _presenter = std::make_unique<LessonListPresenter>(this, _services);
  ScreenBehaviour::OnCreate();
  _recyclerViewBehaviour->SetEnabled(true);
  _recyclerView = &_recyclerViewBehaviour->LetMeTalkToYourManager();
  // The template gives this button an empty action; its click is connected here.
  _catalogueClick = _goToCatalog->OnClick().Subscribe(host::Guard(this, [this] { OnGoToCatalogClicked(); }));
}

void LessonListScreen::OnStart() {
  _visibility = VisibilityChanged().Subscribe(
      host::Guard(this, [this](const Screen::ScreenVisibilityData& d) { _presenter->OnViewVisibilityChanged(d); }));
  StartRoutine(ConfigureOnceLaidOut(this), "LessonListConfigure");
}

// The recycler measures its viewport, and the rows take its width, when the row type is configured: that waits
// for the first layout of the screen, which comes after the first OnStart.
host::Routine LessonListScreen::ConfigureOnceLaidOut(LessonListScreen* self) {
  co_await host::Until([self] { return self->_recyclerViewBehaviour->GetRecyclerSize().y > 0; });
  // The phone row stands in when the tablet template is empty.
  auto& rows = self->IsTablet() ? self->_tabletRowTemplate : self->_phoneRowTemplate;
  self->_recyclerView->Configure<LessonListItemPresenter>(rows ? rows : self->_phoneRowTemplate);
  // Set after Configure, because this flag lets DisplayLessons and DisplayWhenStarted add rows of
  // the configured type.
  self->_started = true;
}

void LessonListScreen::OnDestroy() {
  // Rows go first, while the presenter their click actions call still exists. Both pointers are
  // null until OnCreate has run, hence the checks.
  if (_recyclerView) _recyclerView->DetachAllEntries();
  if (_presenter) _presenter->Destroy();
  _visibility.Reset();
  CancelCover();
}

void LessonListScreen::AdaptForTablet() {
  ScreenBehaviour::AdaptForTablet();
  // The list keeps its place below the header and narrows to a readable column in the middle.
  auto& rect = _recyclerViewBehaviour->Rect();
  // Read before the anchors change, so the same vertical insets can be written back below.
  const host::Vec2 bottom = rect.offsetMin(), top = rect.offsetMax();
  rect.SetAnchors({0.5f, 0}, {0.5f, 1});
  // With both horizontal anchors at the middle, the offsets are distances from the centre: -572 to
  // 572 gives the 1144 wide column.
  rect.SetOffsetMin({-TabletListWidth / 2, bottom.y});
  rect.SetOffsetMax({TabletListWidth / 2, top.y});
}

void LessonListScreen::Show(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  // A hide followed by a show 0.1 seconds later would otherwise have its clean-up fire 0.15
  // seconds into the new show and empty the list just filled.
  if (_pendingCleanUp) StopRoutine(*std::exchange(_pendingCleanUp, std::nullopt));
  ScreenBehaviour::Show(origin, orientation);
  // The list is rebuilt on each show, so a change of pack or of score since the last one appears.
  _presenter->SetupScreen();
}

void LessonListScreen::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  ScreenBehaviour::Hide(destination, orientation);
  // When the node is no longer active after the base hide, no routine is started; the old rows
  // then stay until PopulateLessonList detaches them.
  if (GetNode().ActiveInHierarchy()) _pendingCleanUp = StartRoutine(CleanUpAfterHide(this), "LessonListCleanUp");
}

host::Routine LessonListScreen::CleanUpAfterHide(LessonListScreen* self) {
  co_await host::Seconds(CleanUpDelay);
  self->_recyclerView->DetachAllEntries();
  // Forgets the finished routine, so the next Show does not try to stop it.
  self->_pendingCleanUp.reset();
}

void LessonListScreen::DisplayLessons(const std::vector<LessonPtr>& lessons) {
  // A newer list replaces one still waiting for the recycler, so just the latest is displayed.
  if (_pendingDisplay) StopRoutine(*std::exchange(_pendingDisplay, std::nullopt));
  if (_started)
    PopulateLessonList(lessons);
  else
    _pendingDisplay = StartRoutine(DisplayWhenStarted(this, lessons), "LessonListDisplay");
}

// The lessons are taken by value: the routine goes on after DisplayLessons returns, when the
// caller's vector, a local of SetupScreen, is gone.
host::Routine LessonListScreen::DisplayWhenStarted(LessonListScreen* self, std::vector<LessonPtr> lessons) {
  co_await host::Until([self] { return self->_started; });
  self->_pendingDisplay.reset();
  self->PopulateLessonList(lessons);
}

void LessonListScreen::PopulateLessonList(const std::vector<LessonPtr>& lessons) {
  // A show that cancelled the clean-up of the last hide finds the earlier rows still there.
  _recyclerView->DetachAllEntries();
  _emptyLine->GetNode().SetActive(lessons.empty());
  if (lessons.empty()) {
    // The emptied list is still displayed, and the return keeps lessons.front() below from being
    // reached with no lessons.
    _recyclerView->StartDisplay();
    return;
  }
  const LessonListItemReferencePack pack{_services.lessonPerformerManager, _services.sampleManager,
                                         _services.lessonRepository, _services.lessonScoreManager};
  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> configs;
  for (size_t i = 0; i < lessons.size(); ++i) {
    auto config = std::make_shared<LessonListItemConfig>();
    config->Lesson = lessons[i];
    config->Position = static_cast<int>(i);
    // The row passes its own lesson to the action, so one handler body serves the whole list; the
    // guard covers a call that comes after the screen is gone.
    config->ClickAction = host::Guard(
        this, [this](const GorrinScripts::Lessons::Lesson& lesson) { _presenter->OnLessonClicked(lesson); });
    config->ReferencePack = pack;
    configs.push_back(std::move(config));
  }
  int lastUnlocked = _services.lessonScoreManager->GetIndexOfLastUnlockedLesson(lessons.front()->SamplePackId);
  _recyclerView->AddMultipleEntries<LessonListItemPresenter>(configs);
  _recyclerView->StartDisplay();
  // Centring is repeated here because a FocusOnLesson that came before the recycler was configured
  // has been ignored. An index of 4 centres row 3, the same row SetupScreen asks for.
  _recyclerView->CenterOnEntry(lastUnlocked - 1, false);
}

void LessonListScreen::FocusOnLesson(int index) {
  // Dropped before the recycler is configured; PopulateLessonList does its own centring once it
  // runs.
  if (_started) _recyclerView->CenterOnEntry(index, false);
}

void LessonListScreen::SetTitle(const std::string& title) { _title->SetText(title); }

void LessonListScreen::SetNbStars(int currentNumber, int totalNumber) {
  // Two separate texts, such as "3" and "/ 10", let the template give the total a quieter colour.
  _currentStars->SetText(std::to_string(currentNumber));
  _totalStars->SetText("/ " + std::to_string(totalNumber));
}

void LessonListScreen::CancelCover() {
  // Stops a cover still on its way, so that a late picture of the previous pack does not replace
  // the new one. The displayer is optional, hence the check.
  if (_coverCall && _services.distantSpriteDisplayer) _services.distantSpriteDisplayer->CancelDisplay(_coverCall);
  _coverCall.reset();
}

void LessonListScreen::SetCover(const std::optional<std::string>& coverId) {
  CancelCover();
  _coverCall = Screens::ShowCover(*_cover, coverId, _services.distantSpriteDisplayer, _services.placeHolderManager);
}

host::NodePtr LessonListTemplate(const LessonScreensServices& services, bool tablet) {
  using namespace host::ui;
  auto [root, screen] =
      TreskScripts::Screens::HiddenScreen<LessonListScreen>("LessonListScreen", theme::Layer::Cover, tablet);
  // Filled in while the screen is still inactive, since OnCreate hands these services to the
  // presenter.
  screen._services = services;
  // The list ends above the bottom banner while it shows.
  host::Node& content =
      theme::PhoneUnits(TreskScripts::Ads::BannerSafeArea(theme::ScreenContent(*root, tablet)), tablet);
  const float m = theme::Margin;

  // The bar: back to the pads on the left, the catalogue on the right.
  host::Node& bar = content.AddChild("TopBar");
  bar.Rect().SetAnchors({0, 1}, {1, 1});
  bar.Rect().SetPivot({0.5f, 1});
  // The anchors span the parent's width, so a width delta of -2 * m leaves a margin of m on either
  // side.
  bar.Rect().SetSizeDelta({-2 * m, theme::ButtonHeight});
  bar.Rect().SetAnchoredPosition({0, -m});
  auto& pads = theme::IconButton(bar, "PadButton", "arrow_back", &screen, &LessonListScreen::OnPadButtonClicked);
  pads.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  pads.Rect().SetPivot({0, 0.5f});
  auto& heading = theme::Title(bar, "lesson_list_title");
  Screens::Translated(heading, "lesson_list_title");
  heading.Rect().Stretch(160, 0, 160, 0);
  heading.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  // The empty action is deliberate: OnCreate subscribes to this button through _goToCatalog.
  auto& catalogue = theme::IconButton(bar, "CatalogueButton", "library_music", std::function<void()>{});
  catalogue.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  catalogue.Rect().SetPivot({1, 0.5f});
  screen._goToCatalog = &catalogue;

  // The pack: its cover, its title, the lessons won so far, and its preview.
  const float headerTop = m + theme::ButtonHeight + theme::Gap, headerHeight = 300;
  host::Node& header = content.AddChild("PackHeader");
  header.Rect().SetAnchors({0, 1}, {1, 1});
  header.Rect().SetPivot({0.5f, 1});
  header.Rect().SetSizeDelta({-2 * m, headerHeight});
  header.Rect().SetAnchoredPosition({0, -headerTop});
  if (tablet) {
    // On a tablet the header heads the list's column.
    header.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    // With both anchors at the centre the size delta is the width itself, which matches the column
    // AdaptForTablet gives the list.
    header.Rect().SetSizeDelta({TabletListWidth, headerHeight});
  }
  auto& card = header.AddComponent<Image>();
  card.SetColor(theme::colors::Surface);
  card.SetRadius(theme::Radius);
  screen._cover = &Screens::CoverImage(header, "Cover", 220);
  screen._cover->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  screen._cover->Rect().SetPivot({0, 0.5f});
  screen._cover->Rect().SetSizeDelta({220, 220});
  screen._cover->Rect().SetAnchoredPosition({40, 0});
  screen._title = &theme::Heading(header);
  screen._title->GetNode().SetName("PackTitle");
  screen._title->Rect().SetAnchors({0, 0.5f}, {1, 1});
  // The cover ends at 40 + 220 = 260, so starting at 300 leaves a gap of 40. The 200 kept free on
  // the right makes room for the preview button. The stars below use the same side insets.
  screen._title->Rect().SetOffsetMin({300, 0});
  screen._title->Rect().SetOffsetMax({-200, -40});
  screen._title->SetAlignment(host::render::TextAlign::Left, host::render::VerticalAlign::Bottom);
  // A long title stays on one line and shrinks instead of wrapping down into the stars.
  screen._title->SetWrap(false);
  screen._title->SetShrinkToFit(true, 36);
  host::Node& stars = theme::HStack(header, "Stars", 12);
  stars.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  stars.GetComponent<LayoutGroup>()->SetChildAlignment(Alignment::MiddleLeft);
  stars.Rect().SetAnchors({0, 0}, {1, 0.5f});
  stars.Rect().SetOffsetMin({300, 40});
  stars.Rect().SetOffsetMax({-200, -12});
  theme::Icon(stars, "star", 56).SetColor(theme::colors::Groups[1]);
  screen._currentStars = &theme::Heading(stars);
  screen._currentStars->GetNode().SetName("CurrentStars");
  screen._totalStars = &theme::Heading(stars);
  screen._totalStars->GetNode().SetName("TotalStars");
  screen._totalStars->SetColor(theme::colors::Quiet);
  Screens::Translated(theme::Body(stars), "lesson_list_won").SetColor(theme::colors::Quiet);
  auto& preview =
      theme::IconButton(header, "PreviewButton", "play_arrow", &screen, &LessonListScreen::OnPreviewClicked);
  preview.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  preview.Rect().SetPivot({1, 0.5f});
  preview.Rect().SetAnchoredPosition({-40, 0});

  // The list below, as a recycled scroll view.
  const float listTop = headerTop + headerHeight + theme::Gap;
  host::Node& scroll = content.AddChild("LessonList");
  scroll.Rect().Stretch(m, m, m, listTop);
  scroll.AddComponent<Image>().SetColor(host::render::colors::Transparent);
  auto& mask = scroll.AddComponent<RectMask>();
  host::Node& rows = scroll.AddChild("Content");
  rows.Rect().SetAnchors({0, 1}, {1, 1});
  rows.Rect().SetPivot({0, 1});
  rows.Rect().SetSizeDelta({0, 0});
  auto& scrollRect = scroll.AddComponent<ScrollRect>();
  scrollRect.SetHorizontal(false);
  scrollRect.SetContent(&rows.Rect());
  auto& recycler = scroll.AddComponent<QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = QUV::Kit::UiKit::Recycler::Direction::Vertical;
  recycler._settings.margin = 8;
  recycler._settings.endMargin = 48;
  recycler._scrollRect = &scrollRect;
  recycler._mask = &mask;
  screen._recyclerViewBehaviour = &recycler;
  // screen is a structured binding, which lambdas cannot capture before C++20; a plain pointer can
  // be captured.
  auto* self = &screen;
  auto rowOf = [self](bool tabletRow) {
    return [self, tabletRow] {
      // The width is read when a row is built, not here: at this point the screen has not been
      // laid out, and its list has no useful size yet.
      return LessonListItemTemplate(tabletRow, self->_recyclerViewBehaviour->GetRecyclerSize().x);
    };
  };
  screen._phoneRowTemplate = rowOf(false);
  screen._tabletRowTemplate = rowOf(true);

  // A child of the scroll area and not of the rows' content, so it neither scrolls with the rows
  // nor belongs to the recycler's entries.
  screen._emptyLine = &Screens::Translated(theme::Body(scroll), "lesson_list_empty");
  screen._emptyLine->GetNode().SetName("EmptyLine");
  screen._emptyLine->Rect().SetAnchors({0, 1}, {1, 1});
  screen._emptyLine->Rect().SetPivot({0.5f, 1});
  screen._emptyLine->Rect().SetSizeDelta({-2 * m, 240});
  screen._emptyLine->Rect().SetAnchoredPosition({0, -2 * m});
  screen._emptyLine->SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  screen._emptyLine->SetColor(theme::colors::Quiet);
  // Hidden until PopulateLessonList finds an empty list, so it does not flash up while the lessons
  // wait for the first layout.
  screen._emptyLine->GetNode().SetActive(false);
  // root is a structured binding, which a return statement does not move from by itself, so the
  // move is spelled out.
  return std::move(root);
}

}  // namespace TreskScripts::Lessons::ListScreen
