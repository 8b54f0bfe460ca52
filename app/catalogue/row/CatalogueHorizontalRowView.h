#pragma once
// What a genre row's presenter asks of the row view it is lent, and the component that answers it. Main thread.
#include "app/catalogue/item/SamplePackItemData.h"
#include "host/scene/Component.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <memory>
#include <string>

namespace host::ui {
class Text;
class ScrollRect;
}  // namespace host::ui
namespace QUV::Kit::UiKit::Recycler {
class RecyclerViewBehaviour;
}
namespace TreskScripts::Catalogue {
struct CatalogueServices;
}

namespace TreskScripts::CatalogueHorizontalRow {

class CatalogueHorizontalRowPresenter;

class CatalogueHorizontalRowView {
 public:
  virtual ~CatalogueHorizontalRowView() = default;
  virtual void SetPresenter(CatalogueHorizontalRowPresenter* presenter) = 0;
  virtual QUV::Kit::UiKit::Recycler::RecyclerView& GetRecyclerView() = 0;
  virtual QUV::Kit::UiKit::Recycler::EntryTemplate GetSamplePackTemplate() = 0;
  virtual std::shared_ptr<const SamplePackItem::SamplePackItemData> CreateItemConfig(const std::string& samplePackId,
                                                                                     int rowId) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetSeeAllButtonVisibility(bool visible) = 0;
};

class CatalogueHorizontalRowViewBehavior final : public host::Component, public CatalogueHorizontalRowView {
 public:
  // Set by the template.
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recyclerViewBehaviour = nullptr;
  host::ui::Text* _title = nullptr;
  host::Node* _seeAllButton = nullptr;
  host::ui::ScrollRect* _scrollRect = nullptr;
  QUV::Kit::UiKit::Recycler::EntryTemplate _itemTemplate;
  const Catalogue::CatalogueServices* _services = nullptr;

  void SetPresenter(CatalogueHorizontalRowPresenter* presenter) override { _presenter = presenter; }
  QUV::Kit::UiKit::Recycler::RecyclerView& GetRecyclerView() override;
  QUV::Kit::UiKit::Recycler::EntryTemplate GetSamplePackTemplate() override { return _itemTemplate; }
  std::shared_ptr<const SamplePackItem::SamplePackItemData> CreateItemConfig(const std::string& samplePackId,
                                                                             int rowId) override;
  void SetTitle(const std::string& title) override;
  void SetSeeAllButtonVisibility(bool visible) override;
  void OnSeeAllButtonClicked();

 protected:
  void OnCreate() override;

 private:
  CatalogueHorizontalRowPresenter* _presenter = nullptr;
  SamplePackItem::SamplePackItemReferencesPtr _referencesPack;
};

// A strip inside a vertical list: it scrolls sideways only, and a drag that runs mainly up or down goes to
// the list around it (a drag at exactly 45 degrees stays with the strip).
void CatalogueNestedScrollRect(host::ui::ScrollRect& strip);

// One genre row, as wide as the list it sits in.
host::NodePtr CatalogueHorizontalRowTemplate(const Catalogue::CatalogueServices& services, float width);
// The row's height for that width.
float CatalogueHorizontalRowHeight(float width);

}  // namespace TreskScripts::CatalogueHorizontalRow
