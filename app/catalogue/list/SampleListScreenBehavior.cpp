/*
 * Runs the pack list screen through a presenter, which handles navigation and visibility, and a
 * behaviour, which owns the list. Show passes ids and title to the presenter, which calls back
 * into the view to fill the list. Filling has to wait until the list has a size and is configured,
 * and clearing is put off by a frame, so both run as routines that DisplayPacks and ClearList must
 * keep in order.
 */
#include "app/catalogue/list/SampleListScreenBehavior.h"

#include "app/analytics/EventManager.h"
#include "app/catalogue/item/SamplePackCells.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Errors.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

#include <stdexcept>

namespace TreskScripts::SampleList {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using SamplePackItem::SamplePackListItemPresenter;
using Screen::TransitionOrientation;
using Screen::Visibility;

SampleListPresenter::SampleListPresenter(SampleListView* view, const Catalogue::CatalogueServices& services)
    : _view(view), _services(services) {
  // The view is borrowed and must outlive the presenter; the services are kept as a copy.
  Precondition::CheckNotNull("SampleListPresenter", view, services.screenManager, services.eventManager,
                             services.addBackListener);
}

void SampleListPresenter::ShowView(const std::vector<std::string>& ids, const std::string& title) {
  _view->SetTitle(title);
  _view->DisplayPacks(ids);
}

// The back listener is held from Shown until Hiding, so it isn't registered during either
// transition. The list is emptied only at Hidden, when its cells are no longer needed on screen.
void SampleListPresenter::OnViewVisibilityChanged(Visibility visibility) {
  switch (visibility) {
    case Visibility::Showing:
      return;
    case Visibility::Shown:
      _backListener = _services.addBackListener([this] { return OnBackPressed(); });
      return;
    case Visibility::Hiding:
      _backListener.Reset();
      return;
    case Visibility::Hidden:
      _view->ClearList();
      return;
  }
  throw std::out_of_range("visibility");
}

bool SampleListPresenter::OnBackPressed() {
  OnBackClicked();
  return true;
}

// Both screens move in one step: the catalogue is told it follows this list, and the list is told
// the catalogue comes next, with opposite orientations.
void SampleListPresenter::OnBackClicked() {
  _services.eventManager->SendUiClickEvent("sample_list_back");
  _services.screenManager->ShowCatalogueScreen(ScreenNavigationEnum::SampleList, TransitionOrientation::Left);
  _services.screenManager->HideSamplePackListScreen(ScreenNavigationEnum::CatalogueScreen,
                                                    TransitionOrientation::Right);
}

void SampleListPresenter::OnSamplePackSelected() {
  // Leaves for the pad screen directly, without showing the catalogue in between.
  _services.screenManager->HideSamplePackListScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::Right);
}

void SampleListScreenBehavior::OnCreate() {
  ScreenBehaviour::OnCreate();
  if (!_title || !_recyclerViewBehaviour || !_samplePackItemTemplate || !_services)
    throw host::ArgumentError("The pack list's template must set its title, list, cell template and services");
  // The presenter must exist before the visibility subscription below, whose handler uses it
  // unchecked.
  _presenter = std::make_unique<SampleListPresenter>(this, *_services);
  _recyclerView = &_recyclerViewBehaviour->LetMeTalkToYourManager();
  _visibility = VisibilityChanged().Subscribe(host::Guard(
      this, [this](const Screen::ScreenVisibilityData& d) { _presenter->OnViewVisibilityChanged(d.visibility); }));
  _focus = SamplePackListItemPresenter::ClickFocusEvent().Subscribe(
      host::Guard(this, [this](const std::optional<std::string>& id) { HandleNewFocus(id); }));
}

void SampleListScreenBehavior::OnStart() { StartRoutine(ConfigureWhenLaidOut(this), "pack list set-up"); }

// The grid fits its cells to its viewport, which has no size before the first layout pass.
host::Routine SampleListScreenBehavior::ConfigureWhenLaidOut(SampleListScreenBehavior* self) {
  co_await host::Until([self] { return self->_recyclerViewBehaviour->GetRecyclerSize().x > 0; });
  self->ConfigureRecyclerView();
  // Set last, because a waiting ShowWhenReady goes on once it is true and needs the configured
  // list and the shared references.
  self->_ready = true;
}

void SampleListScreenBehavior::OnDestroy() {
  // The presenter is still null if OnCreate threw on a missing template field.
  if (_presenter) _presenter->Destroy();
  _visibility.Reset();
  _focus.Reset();
}

void SampleListScreenBehavior::ConfigureRecyclerView() {
  _recyclerView->Configure<SamplePackListItemPresenter>(_samplePackItemTemplate);
  // Built once and shared by every entry this screen creates, so it must be in place before
  // DisplayPacks runs.
  _referencesPack = SamplePackItem::MakeItemReferences(*_services);
}

void SampleListScreenBehavior::Show(const std::vector<std::string>& samplePackIds, const std::string& screenTitle,
                                    ScreenNavigationEnum origin, TransitionOrientation orientation) {
  // The screen starts to show at once, even when its content has to wait for the first layout.
  ScreenBehaviour::Show(origin, orientation);
  if (_ready)
    _presenter->ShowView(samplePackIds, screenTitle);
  else
    StartRoutine(ShowWhenReady(this, samplePackIds, screenTitle), "pack list show");
}

// Ids and title are taken by value because the routine can resume after the caller's own strings
// are gone.
host::Routine SampleListScreenBehavior::ShowWhenReady(SampleListScreenBehavior* self, std::vector<std::string> ids,
                                                      std::string title) {
  co_await host::Until([self] { return self->_ready; });
  if (self->_presenter) self->_presenter->ShowView(ids, title);
}

void SampleListScreenBehavior::DisplayPacks(const std::vector<std::string>& samplePackIds) {
  // A clearing still due from the last hide would empty the list just filled; what it would clear goes now.
  if (_pendingClear) StopRoutine(*_pendingClear);
  _pendingClear.reset();
  // Old entries leave before new ones are added, so each call replaces the list instead of
  // extending it.
  _recyclerView->DetachAllEntries();
  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> data;
  data.reserve(samplePackIds.size());
  for (const auto& id : samplePackIds)
    data.push_back(std::make_shared<SamplePackItem::SamplePackItemData>(id, _referencesPack));
  auto entries = _recyclerView->AddMultipleEntries<SamplePackListItemPresenter>(data);
  _recyclerEntries.clear();
  for (auto& e : entries) {
    auto item = std::static_pointer_cast<SamplePackListItemPresenter>(e);
    // The map finds cells by id for focus. With the ids a, b, a the list gets three cells but the
    // map two keys, and a points to the third cell.
    _recyclerEntries[item->SamplePackId()] = item;
  }
  _recyclerView->StartDisplay();
}

// At most one clearing is pending, since an earlier one is stopped first. An inactive screen is
// emptied right away instead of through a routine.
void SampleListScreenBehavior::ClearList() {
  if (_pendingClear) StopRoutine(*_pendingClear);
  _pendingClear.reset();
  if (!ActiveAndEnabled()) {
    _recyclerView->DetachAllEntries();
    return;
  }
  _pendingClear = StartRoutine(ClearNextFrame(this), "pack list clear");
}

host::Routine SampleListScreenBehavior::ClearNextFrame(SampleListScreenBehavior* self) {
  co_await host::NextFrame();
  // The id is dropped before the work, as this routine is about to end and must not be stopped
  // later through a stale id.
  self->_pendingClear.reset();
  self->_recyclerView->DetachAllEntries();
}

void SampleListScreenBehavior::SetTitle(const std::string& title) { _title->SetText(title); }

// The old cell loses focus before the new one gains it: SetFocus(false) stops the preview, and in
// the reverse order it would stop the one just started. Going from a to b thus stops a, then
// starts b; no id only stops. Focus events are shared by all lists, so an id that isn't in this
// one is remembered but starts nothing.
void SampleListScreenBehavior::HandleNewFocus(const std::optional<std::string>& samplePackId) {
  if (_focusedItemId)
    if (auto it = _recyclerEntries.find(*_focusedItemId); it != _recyclerEntries.end()) it->second->SetFocus(false);
  _focusedItemId = samplePackId;
  if (samplePackId)
    if (auto it = _recyclerEntries.find(*samplePackId); it != _recyclerEntries.end()) it->second->SetFocus(true);
}

}  // namespace TreskScripts::SampleList
