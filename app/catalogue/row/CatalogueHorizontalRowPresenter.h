#pragma once
// One genre row of the catalogue tab: title, see-all button and a strip of pack cells. The row is itself an
// entry of the tab's list, so the view it is lent changes as the list scrolls; the strip's scroll position is
// kept across loans. Main thread.
#include "app/catalogue/item/SamplePackListItemPresenter.h"
#include "app/catalogue/row/CatalogueHorizontalRowConfig.h"
#include "app/catalogue/row/CatalogueHorizontalRowView.h"
#include "host/core/Event.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::CatalogueHorizontalRow {

class CatalogueHorizontalRowPresenter final : public QUV::Kit::UiKit::Recycler::RecyclableEntry {
 public:
  using ItemPtr = std::shared_ptr<SamplePackItem::SamplePackListItemPresenter>;

  // Raised with the pack a strip settled on while one of its cells was focused.
  static host::Event<const std::optional<std::string>&>& MagnetFocusEvent();

  bool ContainsItem(const std::string& samplePackId) const;
  void FocusItem(const std::string& samplePackId);
  void LoseFocus();
  void OnSeeAllClicked();
  void HandleFocusEntryChange(const QUV::Kit::UiKit::Recycler::RecyclerEntryPtr& newFocus);

  int RowId() const { return _rowId; }
  CatalogueHorizontalRowView* View() const { return _view; }
  std::optional<float> MemorizedScrollPosition() const { return _memorizedScrollPosition; }
  const std::map<std::string, ItemPtr>& Items() const { return _recyclerEntries; }

 protected:
  void HandleDataChange() override;
  void PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& data) override;
  void AbandonView() override;
  void HandleVisibilityChange() override {}

 private:
  CatalogueHorizontalRowView* _view = nullptr;
  Screen::ScreenManager* _screenManager = nullptr;
  Event::EventManager* _eventManager = nullptr;
  QUV::Kit::UiKit::Recycler::RecyclerView* _recyclerView = nullptr;
  std::optional<float> _memorizedScrollPosition;
  std::optional<std::vector<std::string>> _samplePackListIds;
  std::optional<std::string> _title;
  std::map<std::string, ItemPtr> _recyclerEntries;
  int _rowId = 0;
  std::optional<std::string> _focusedItemId;
  host::Subscription _focusChanged;
};

}  // namespace TreskScripts::CatalogueHorizontalRow
