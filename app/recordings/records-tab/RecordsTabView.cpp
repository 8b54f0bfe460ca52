/*
 * Shows the saved takes, or a panel inviting the first one, under a band of recently used packs.
 * The presenter reads the stores, pushes their contents into the view and does so again on every
 * change event. The view can fill the takes' list only after layout has given it a size, so takes
 * that arrive sooner are parked and one routine waits for the size while another waits to fill.
 * Enabling the tab restarts whatever was still waiting. The builder at the end makes the node tree
 * and sets the view's fields before handing it back.
 */
#include "app/recordings/records-tab/RecordsTabView.h"

#include "app/analytics/EventManager.h"
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

namespace TreskScripts::Catalogue {

static constexpr float RowHeight = 260;

using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

RecordsTabPresenter::RecordsTabPresenter(RecordsTabContract::View* view, const RecordsTabServices& services)
    : _view(view), _services(services) {
  // The maker of the pack cells is not checked: it may be absent, and the view then keeps the
  // recent section hidden.
  Precondition::CheckNotNull("RecordsTabPresenter", view, services.recordings.screenManager,
                             services.recordings.performanceRepository, services.recordings.eventManager,
                             services.sampleManager, services.recentlyUsedSamplePackManager);
  // Both calls reach into the view during construction, so its lists must be ready before a
  // presenter is made. The events bring later changes, not the present contents, hence this first
  // fill.
  SyncViewWithPerformances();
  UpdateRecentlyUsed();
  _performancesChanged = services.recordings.performanceRepository->PerformancesChanged().Subscribe(
      [this] { SyncViewWithPerformances(); });
  _recentlyUsedChanged = services.recentlyUsedSamplePackManager->OnRecentlyUsedSamplePackIdsChangedEvent().Subscribe(
      [this] { UpdateRecentlyUsed(); });
}

void RecordsTabPresenter::SyncViewWithPerformances() {
  auto performances = _services.recordings.performanceRepository->GetPerformances();
  if (!performances.empty()) {
    _view->HideEmptyView();
    _view->ShowPerformances(performances);
  } else {
    _view->ShowEmptyView();
    _view->HidePerformances();
  }
}

void RecordsTabPresenter::UpdateRecentlyUsed() {
  std::vector<Gorrin::GorrinSamplePackPtr> packs;
  // The packs keep the order of the ids, and the cells keep the order of the packs.
  for (const auto& id : _services.recentlyUsedSamplePackManager->GetRecentlyUsedSamplePackIds())
    packs.push_back(_services.sampleManager->GetSamplePack(id));
  _view->ShowRecentlyUsedPacks(packs);
}

void RecordsTabPresenter::OnFirstRecordButtonClicked() {
  auto* screens = _services.recordings.screenManager;
  _services.recordings.eventManager->SendUserClickRecordFirstTrackEvent();
  screens->ShowPadScreenFree(ScreenNavigationEnum::RecordScreen, TransitionOrientation::Right);
  screens->HideCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::Left);
  screens->HideNavigationBottomBar();
}

void RecordsTabPresenter::Destroy() {
  // The callbacks hold a bare pointer to this presenter and go on to the view, so both
  // subscriptions end before the view lets go of its rows.
  _performancesChanged.Reset();
  _recentlyUsedChanged.Reset();
}

void RecordsTabView::OnCreate() {
  Precondition::CheckNotNull("RecordsTabView", _emptyView, _recordsList, _recycler, _recentlyUsedList,
                             _recentlyUsedRecycler);
  if (Screen::ScreenBehaviour::IsTablet()) {
    for (host::Node* list : {_recordsList, _recentlyUsedList}) {
      list->Rect().SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, IPAD_RECYCLERVIEW_WIDTH);
      // For the takes, the first child is the scroll area; for the band, it is the scrolled
      // content.
      if (list->ChildCount() > 0)
        list->Child(0).Rect().SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, IPAD_RECYCLERVIEW_WIDTH);
    }
  }
}

void RecordsTabView::OnStart() {
  _recycler->SetEnabled(true);
  _list = &_recycler->LetMeTalkToYourManager();
  _recentlyUsedView = &_recentlyUsedRecycler->LetMeTalkToYourManager();
  if (_services.recentPackCells) {
    const host::Vec2 cell = _services.recentPackCells->Configure(*_recentlyUsedView);
    // The builder gave the band a preferred height of 0. It takes the height of a cell here, so
    // without a cell maker it stays at 0.
    if (auto* band = _recentlyUsedList->GetComponent<host::ui::LayoutElement>()) band->SetPreferred({-1, cell.y});
  }
  ResumeWaiting();
  // Made last, since its constructor calls back at once to show packs and takes, which needs both
  // list pointers set above.
  _presenter = std::make_unique<RecordsTabPresenter>(this, _services);
}

// A hidden tab's routines stop with it; what they waited for is taken up again when it shows.
void RecordsTabView::OnEnable() {
  // The old handles stand for routines that ended when the tab was hidden. Left in place, they
  // would make ResumeWaiting believe the work is still under way. Before OnStart there is no list
  // yet, so nothing is resumed.
  _pendingConfigure.reset();
  _pendingShow.reset();
  if (_list) ResumeWaiting();
}

// Can be called at any time: a held handle means that routine is already running, so none is
// started twice. While the tab is inactive it does nothing, and parked takes stay parked until
// OnEnable calls again.
void RecordsTabView::ResumeWaiting() {
  if (!ActiveAndEnabled()) return;
  if (!_configured && !_pendingConfigure)
    _pendingConfigure = StartRoutine(ConfigureOnceLaidOut(this), "RecordsListConfigure");
  if (_pendingTakes && !_pendingShow) _pendingShow = StartRoutine(ShowWhenConfigured(this), "RecordsListShow");
}

// The rows take the list's width, which is known once the tab has been laid out.
host::Routine RecordsTabView::ConfigureOnceLaidOut(RecordsTabView* self) {
  co_await host::Until([self] {
    const host::Vec2 size = self->_recycler->GetRecyclerSize();
    return size.x > 0 && size.y > 0;
  });
  // Measured once and copied into the template, which outlives this routine. With a list 1000
  // wide, each row is made 1000 by 260, and a later change of the list's width does not reach the
  // template.
  const float width = self->_recycler->GetRecyclerSize().x;
  self->_list->Configure<Performance::PerformanceRowEntry>([width] {
    host::NodePtr row = Performance::PerformanceItemTemplate();
    row->Rect().SetSizeDelta({width, RowHeight});
    return row;
  });
  // This releases ShowWhenConfigured, and from now on ShowPerformances fills the list directly.
  self->_configured = true;
  self->_pendingConfigure.reset();
}

std::vector<Performance::PerformanceItemPresenter*> RecordsTabView::Rows() const {
  std::vector<Performance::PerformanceItemPresenter*> rows;
  rows.reserve(_entries.size());
  // The static cast holds because FillList is the one place that fills _entries, always with this
  // row type. The pointers are borrowed from the entries and must not be kept once _entries is
  // cleared.
  for (const auto& entry : _entries)
    rows.push_back(&std::static_pointer_cast<Performance::PerformanceRowEntry>(entry)->Presenter());
  return rows;
}

void RecordsTabView::OnDestroy() {
  // The presenter goes first so that no store event can refill the list during teardown. It is
  // null if the tab was never started.
  if (_presenter) _presenter->Destroy();
  // The row views go with the tab, possibly before it: the takes let go of them untouched.
  for (auto* row : Rows()) row->ForgetView();
  _entries.clear();
}

void RecordsTabView::Show() { GetNode().SetActive(true); }
void RecordsTabView::Hide() { GetNode().SetActive(false); }

void RecordsTabView::ShowEmptyView() { _emptyView->SetActive(true); }
void RecordsTabView::HideEmptyView() { _emptyView->SetActive(false); }

void RecordsTabView::DetachAllRows() {
  // The routine is stopped before the parked takes are dropped, because it reads them without
  // checking that they are there. The exchange empties the handle, so a later ResumeWaiting can
  // start a new one.
  if (_pendingShow) StopRoutine(*std::exchange(_pendingShow, std::nullopt));
  _pendingTakes.reset();
  if (_list) _list->DetachAllEntries();
  _entries.clear();
}

void RecordsTabView::ShowPerformances(const std::vector<Performance::Performance>& performances) {
  // Every call replaces the whole list, parked takes included. If 3 takes arrive before layout and
  // then 5, the 3 are discarded and the list is filled once, with 5.
  DetachAllRows();
  _recordsList->SetActive(true);
  if (_configured) {
    FillList(performances);
    return;
  }
  _pendingTakes = performances;
  ResumeWaiting();
}

host::Routine RecordsTabView::ShowWhenConfigured(RecordsTabView* self) {
  co_await host::Until([self] { return self->_configured; });
  self->_pendingShow.reset();
  // Moving the takes out leaves the optional still engaged, so it is also reset. Otherwise the
  // next ResumeWaiting would see takes waiting and start another fill.
  auto takes = std::move(*self->_pendingTakes);
  self->_pendingTakes.reset();
  self->FillList(takes);
}

// Expects a configured list and no earlier entries; both callers arrive here after DetachAllRows
// has emptied it.
void RecordsTabView::FillList(const std::vector<Performance::Performance>& performances) {
  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> configs;
  for (const auto& performance : performances) {
    auto config = std::make_shared<Performance::PerformanceRowConfig>();
    config->item = {performance, _services.recordings};
    configs.push_back(std::move(config));
  }
  // The entries are kept so that OnDestroy can reach the row presenters through Rows.
  _entries = _list->AddMultipleEntries<Performance::PerformanceRowEntry>(configs);
  _list->StartDisplay();
}

void RecordsTabView::HidePerformances() {
  _recordsList->SetActive(false);
  // Also cancels a fill still waiting for layout, which would otherwise put takes into the hidden
  // list later.
  DetachAllRows();
}

void RecordsTabView::ShowRecentlyUsedPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& packs) {
  _recentlyUsedPresenters.clear();
  _recentlyUsedView->DetachAllEntries();
  // Nothing played yet: the section goes rather than leave an empty band above the takes.
  const bool shown = !packs.empty() && _services.recentPackCells;
  _recentlyUsedList->SetActive(shown);
  if (_recentlyUsedTitle) _recentlyUsedTitle->SetActive(shown);
  if (!shown) return;
  _recentlyUsedPresenters = _services.recentPackCells->AddCells(*_recentlyUsedView, packs);
  _recentlyUsedView->StartDisplay();
}

void RecordsTabView::OnFirstRecordButtonClicked() {
  // The button exists from the build on, the presenter only from OnStart; a click in between is
  // ignored.
  if (_presenter) _presenter->OnFirstRecordButtonClicked();
}

// Builds the tab under the slot. The column lays its children out in the order they are added:
// recent heading, band, takes heading, empty panel, takes list. The services are stored on the
// view here because OnStart hands them to the presenter.
RecordsTabView& BuildRecordsTabContent(host::Node& slot, const RecordsTabServices& services) {
  using namespace host::ui;
  // Not "RecordsTab": that is the tab bar's button, which scripts tap.
  host::Node& root = slot.AddChild("RecordsContent");
  root.Rect().Stretch();
  auto& view = root.AddComponent<RecordsTabView>();
  view._services = services;
  auto& column = root.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({theme::Margin, theme::Margin, theme::Margin, 0});
  column.SetSpacing(theme::Gap);
  column.SetControlChildSize(true, true);
  // Children fill the width but are not stretched in height. The takes' list alone asks for
  // flexible height, so it gets what the others leave.
  column.SetChildForceExpand(true, false);

  view._recentlyUsedTitle = &Screens::Translated(theme::Heading(root), "records_recent_packs").GetNode();
  host::Node& recent = root.AddChild("RecentlyUsed");
  recent.AddComponent<LayoutElement>().SetPreferred({-1, 0});
  // Like the takes' list, the band measures its view once it has a size: none until the column gives it one.
  recent.Rect().SetSizeDelta({0, 0});
  recent.AddComponent<Image>().SetColor(host::render::colors::Transparent);
  auto& recentMask = recent.AddComponent<RectMask>();
  host::Node& recentContent = recent.AddChild("Content");
  // Anchored to the left edge over the full height, with the pivot on that edge, so added width
  // extends to the right.
  recentContent.Rect().SetAnchors({0, 0}, {0, 1});
  recentContent.Rect().SetPivot({0, 1});
  recentContent.Rect().SetSizeDelta({0, 0});
  auto& recentScroll = recent.AddComponent<ScrollRect>();
  recentScroll.SetVertical(false);
  recentScroll.SetContent(&recentContent.Rect());
  auto& recentRecycler = recent.AddComponent<QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour>();
  recentRecycler._settings.direction = QUV::Kit::UiKit::Recycler::Direction::Horizontal;
  recentRecycler._settings.margin = static_cast<int>(theme::Gap);
  recentRecycler._scrollRect = &recentScroll;
  recentRecycler._mask = &recentMask;
  view._recentlyUsedList = &recent;
  view._recentlyUsedRecycler = &recentRecycler;

  Screens::Translated(theme::Heading(root), "records_my_records");
  host::Node& empty = theme::Panel(root, "EmptyView");
  auto& emptyColumn = empty.AddComponent<VerticalLayoutGroup>();
  emptyColumn.SetPadding({theme::Margin, theme::Margin, theme::Margin * 1.5f, theme::Margin * 1.5f});
  emptyColumn.SetSpacing(theme::Gap);
  emptyColumn.SetControlChildSize(true, true);
  emptyColumn.SetChildForceExpand(true, false);
  emptyColumn.SetChildAlignment(Alignment::UpperCenter);
  theme::Icon(empty, "graphic_eq", 120).SetColor(theme::colors::Quiet);
  Screens::Translated(theme::Body(empty), "records_empty_title");
  Screens::Translated(theme::Caption(empty), "records_empty_hint")
      .SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  // Bound to the view rather than the presenter, which does not exist yet at this point.
  Screens::TranslateLabel(theme::PrimaryButton(empty, "FirstRecordButton", "records_empty_button", &view,
                                               &RecordsTabView::OnFirstRecordButtonClicked)
                              .GetNode(),
                          "records_empty_button");
  // Starts hidden; the presenter's first sync decides between this panel and the list.
  empty.SetActive(false);
  view._emptyView = &empty;

  host::Node& listArea = root.AddChild("RecordsList");
  listArea.AddComponent<LayoutElement>().SetFlexible({1, 1});
  // No size of its own until the tab's column gives it one, so the list waits for that.
  listArea.Rect().SetSizeDelta({0, 0});
  host::Node& scroll = listArea.AddChild("Records");
  scroll.Rect().Stretch();
  scroll.AddComponent<Image>().SetColor(host::render::colors::Transparent);
  auto& mask = scroll.AddComponent<RectMask>();
  host::Node& content = scroll.AddChild("Content");
  // The upright counterpart of the band's content: anchored along the top edge over the full
  // width, so added height extends downwards.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& scrollRect = scroll.AddComponent<ScrollRect>();
  scrollRect.SetHorizontal(false);
  scrollRect.SetContent(&content.Rect());
  auto& recycler = scroll.AddComponent<QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = QUV::Kit::UiKit::Recycler::Direction::Vertical;
  recycler._settings.margin = static_cast<int>(theme::Gap);
  recycler._settings.endMargin = 48;
  recycler._scrollRect = &scrollRect;
  recycler._mask = &mask;
  // The view shows and hides the outer area, while the recycler sits on the scroll node inside it,
  // whose size the configure routine waits for.
  view._recordsList = &listArea;
  view._recycler = &recycler;
  return view;
}

}  // namespace TreskScripts::Catalogue
