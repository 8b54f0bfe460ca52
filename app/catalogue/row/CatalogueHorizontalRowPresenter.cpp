/*
 * Fills a lent row view from its config and takes everything back when the view is withdrawn.
 * PrepareView connects the strip's recycler, adds one entry per pack and restores the scroll
 * position; AbandonView saves that position and clears the view for its next user. Focus is kept
 * as a pack id, so it can be matched against whichever entries exist at the time.
 */
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"

#include "app/shell/screens/ScreenManager.h"
#include "host/core/Host.h"

#include <algorithm>
#include <set>

namespace TreskScripts::CatalogueHorizontalRow {

using QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr;
using QUV::Kit::UiKit::Recycler::RecyclerEntryPtr;
using SamplePackItem::SamplePackListItemPresenter;

namespace {
// Held in a slot of the current host, so all rows under one host raise and hear the same event.
struct EventSlot {
  host::Event<const std::optional<std::string>&> magnetFocus;
};
}  // namespace

host::Event<const std::optional<std::string>&>& CatalogueHorizontalRowPresenter::MagnetFocusEvent() {
  return host::Host::Current().Slot<EventSlot>().magnetFocus;
}

void CatalogueHorizontalRowPresenter::HandleDataChange() {
  // The cast is unchecked: this entry must only be given a row config.
  const auto& data = static_cast<const CatalogueHorizontalRowConfig&>(*_config);
  _screenManager = data.References ? data.References->ScreenManager : nullptr;
  _eventManager = data.References ? data.References->EventManager : nullptr;
  _rowId = data.RowId;
}

void CatalogueHorizontalRowPresenter::PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& config) {
  const auto& data = static_cast<const CatalogueHorizontalRowConfig&>(config);
  _view = _viewObject->GetComponent<CatalogueHorizontalRowViewBehavior>();
  if (!_view) throw host::ArgumentError("A genre row needs its view component");
  _view->SetPresenter(this);
  _recyclerView = &_view->GetRecyclerView();
  std::function<QUV::Kit::UiKit::Recycler::RecyclerViewContract::FocusedEntryChanged> onFocus =
      [this](const RecyclerEntryPtr& entry) { HandleFocusEntryChange(entry); };
  _focusChanged = _recyclerView->HandleFocusedEntryChange().Subscribe(std::move(onFocus));
  _recyclerView->Configure<SamplePackListItemPresenter>(_view->GetSamplePackTemplate());

  _samplePackListIds = data.SamplePackIds;
  _title = data.Title;
  _view->SetTitle(data.Title);
  _view->SetSeeAllButtonVisibility(data.DisplaySeeAllButton);

  // A pack listed twice in its category is shown once, where it first appears.
  std::vector<RecyclableEntryConfigPtr> configs;
  std::set<std::string> seen;
  // Ids a, b, a give the entries a, b. This also keeps the ids unique as keys of the map filled
  // below.
  for (const auto& id : *_samplePackListIds)
    if (seen.insert(id).second) configs.push_back(_view->CreateItemConfig(id, _rowId));
  auto entries = _recyclerView->AddMultipleEntries<SamplePackListItemPresenter>(configs);
  _recyclerEntries.clear();
  for (auto& entry : entries) {
    auto item = std::static_pointer_cast<SamplePackListItemPresenter>(entry);
    _recyclerEntries[item->SamplePackId()] = item;
  }
  // The position is empty on the first loan and afterwards holds what AbandonView saved.
  _recyclerView->StartDisplay(_memorizedScrollPosition);
}

void CatalogueHorizontalRowPresenter::AbandonView() {
  if (!_view) return;
  // Must be read while the entries are still attached and the recycler pointer is set.
  _memorizedScrollPosition = _recyclerView->GetScrollPosition();
  _focusChanged.Reset();
  _samplePackListIds.reset();
  _title.reset();
  _view->SetTitle("");
  _view->SetSeeAllButtonVisibility(false);
  _view->SetPresenter(nullptr);
  _view = nullptr;
  _recyclerView->DetachAllEntries();
  _recyclerView = nullptr;
}

void CatalogueHorizontalRowPresenter::HandleFocusEntryChange(const RecyclerEntryPtr& newFocus) {
  if (!newFocus) return;
  // A strip that settles while none of its cells is focused tells nobody, so mere scrolling does
  // not move the focus.
  if (_focusedItemId) {
    auto item = std::static_pointer_cast<SamplePackListItemPresenter>(newFocus);
    MagnetFocusEvent().Raise(item->SamplePackId());
  }
}

bool CatalogueHorizontalRowPresenter::ContainsItem(const std::string& samplePackId) const {
  // False while the row has no view, because the ids are dropped with it.
  return _samplePackListIds && std::ranges::find(*_samplePackListIds, samplePackId) != _samplePackListIds->end();
}

void CatalogueHorizontalRowPresenter::FocusItem(const std::string& samplePackId) {
  if (!_view) return;
  // The old cell lets go before the new one is lit, so asking for the same pack again leaves it
  // focused. An id the strip lacks lights no cell.
  if (_focusedItemId)
    if (auto it = _recyclerEntries.find(*_focusedItemId); it != _recyclerEntries.end()) it->second->SetFocus(false);
  _focusedItemId = samplePackId;
  if (auto it = _recyclerEntries.find(samplePackId); it != _recyclerEntries.end()) it->second->SetFocus(true);
}

void CatalogueHorizontalRowPresenter::LoseFocus() {
  if (!_view) return;
  if (_focusedItemId)
    if (auto it = _recyclerEntries.find(*_focusedItemId); it != _recyclerEntries.end()) it->second->SetFocus(false);
  _focusedItemId.reset();
}

void CatalogueHorizontalRowPresenter::OnSeeAllClicked() {
  // Ids and title exist only during a loan, so a click outside one is ignored.
  if (!_samplePackListIds || !_title || !_screenManager) return;
  _screenManager->ShowSamplePackListScreen(*_samplePackListIds, *_title, Common::ScreenNavigationEnum::CatalogueScreen,
                                           Screen::TransitionOrientation::Right);
}

}  // namespace TreskScripts::CatalogueHorizontalRow
