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
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Catalogue {

using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

RecordsTabPresenter::RecordsTabPresenter(RecordsTabContract::View* view, const RecordsTabServices& services)
    : _view(view), _services(services) {
  Precondition::CheckNotNull("RecordsTabPresenter", view, services.recordings.screenManager,
                             services.recordings.performanceRepository, services.recordings.eventManager,
                             services.sampleManager, services.recentlyUsedSamplePackManager);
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
  _performancesChanged.Reset();
  _recentlyUsedChanged.Reset();
}

void RecordsTabView::OnCreate() {
  Precondition::CheckNotNull("RecordsTabView", _emptyView, _recordsList, _recordsContent, _recentlyUsedList,
                             _recentlyUsedContent);
  if (Screen::ScreenBehaviour::IsTablet()) {
    for (host::Node* list : {_recordsList, _recentlyUsedList}) {
      list->Rect().SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, IPAD_RECYCLERVIEW_WIDTH);
      if (list->ChildCount() > 0)
        list->Child(0).Rect().SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, IPAD_RECYCLERVIEW_WIDTH);
    }
  }
}

void RecordsTabView::OnStart() { _presenter = std::make_unique<RecordsTabPresenter>(this, _services); }

void RecordsTabView::OnDestroy() {
  if (_presenter) _presenter->Destroy();
  DetachAllRows();
}

void RecordsTabView::Show() { GetNode().SetActive(true); }
void RecordsTabView::Hide() { GetNode().SetActive(false); }

void RecordsTabView::ShowEmptyView() { _emptyView->SetActive(true); }
void RecordsTabView::HideEmptyView() { _emptyView->SetActive(false); }

void RecordsTabView::DetachAllRows() {
  for (auto& row : _rows) row->AbandonView();
  _rows.clear();
  for (size_t i = 0; i < _recordsContent->ChildCount(); ++i) _recordsContent->Child(i).Destroy();
}

void RecordsTabView::ShowPerformances(const std::vector<Performance::Performance>& performances) {
  DetachAllRows();
  _recordsList->SetActive(true);
  for (const auto& performance : performances) {
    auto presenter = std::make_unique<Performance::PerformanceItemPresenter>();
    presenter->HandleDataChange({performance, _services.recordings});
    host::Node& row = _recordsContent->AddChild(Performance::PerformanceItemTemplate());
    row.SetName("Record:" + performance.Id);
    row.SetActive(true);
    presenter->PrepareView(row);
    _rows.push_back(std::move(presenter));
  }
}

void RecordsTabView::HidePerformances() {
  _recordsList->SetActive(false);
  DetachAllRows();
}

void RecordsTabView::ShowRecentlyUsedPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& packs) {
  for (size_t i = 0; i < _recentlyUsedContent->ChildCount(); ++i) _recentlyUsedContent->Child(i).Destroy();
  const auto& r = _services.recordings;
  for (const auto& pack : packs) {
    host::Node& tile = theme::VStack(*_recentlyUsedContent, "Pack:" + pack->Id(), 10);
    tile.AddComponent<host::ui::LayoutElement>().SetPreferred({220, 290});
    tile.GetComponent<host::ui::LayoutGroup>()->SetChildForceExpand(false, false);
    auto& cover = Screens::CoverImage(tile, "Cover", 220);
    Screens::ShowCover(cover, Screens::CoverFileIdOf([&] { return pack; }, r.screenQuality), r.distantTextureManager,
                       r.placeHolderManager);
    auto& title = theme::Caption(tile, pack->Title());
    title.SetWrap(false);
    title.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  }
}

void RecordsTabView::OnFirstRecordButtonClicked() {
  if (_presenter) _presenter->OnFirstRecordButtonClicked();
}

RecordsTabView& BuildRecordsTabContent(host::Node& slot, const RecordsTabServices& services) {
  using namespace host::ui;
  host::Node& root = slot.AddChild("RecordsTab");
  root.SetActive(false);
  root.Rect().Stretch();
  auto& view = root.AddComponent<RecordsTabView>();
  view._services = services;
  auto& column = root.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({theme::Margin, theme::Margin, theme::Margin, 0});
  column.SetSpacing(theme::Gap);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);

  Screens::Translated(theme::Heading(root), "records_recent_packs");
  host::Node& recent = root.AddChild("RecentlyUsed");
  recent.AddComponent<LayoutElement>().SetPreferred({-1, 290});
  host::Node& recentContent = theme::HStack(recent, "Content", theme::Gap);
  recentContent.Rect().Stretch();
  recentContent.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  recentContent.GetComponent<LayoutGroup>()->SetChildAlignment(Alignment::UpperLeft);
  view._recentlyUsedList = &recent;
  view._recentlyUsedContent = &recentContent;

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
  Screens::TranslateLabel(theme::PrimaryButton(empty, "FirstRecordButton", "records_empty_button", &view,
                                               &RecordsTabView::OnFirstRecordButtonClicked)
                              .GetNode());
  empty.SetActive(false);
  view._emptyView = &empty;

  host::Node& listArea = root.AddChild("RecordsList");
  listArea.AddComponent<LayoutElement>().SetFlexible({1, 1});
  host::Node& content = Screens::ScrollColumn(listArea, "Records", theme::Gap);
  content.Parent()->Rect().Stretch();
  view._recordsList = &listArea;
  view._recordsContent = &content;
  return view;
}

}  // namespace TreskScripts::Catalogue
