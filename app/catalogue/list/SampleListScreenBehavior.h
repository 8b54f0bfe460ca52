#pragma once
// The screen that lists every pack of one genre row, opened by the row's see-all button. A tap on a pack
// goes through the cells' shared click event to the catalogue tab, which loads it; the back button and the
// back key return to the catalogue. The list is emptied a frame after the screen is hidden. Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/item/SamplePackListItemPresenter.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::ui {
class Text;
}
namespace QUV::Kit::UiKit::Recycler {
class RecyclerViewBehaviour;
}

namespace TreskScripts::SampleList {

class SampleListView {
 public:
  virtual ~SampleListView() = default;
  virtual void DisplayPacks(const std::vector<std::string>& samplePackIds) = 0;
  virtual void ClearList() = 0;
  virtual void SetTitle(const std::string& title) = 0;
};

class SampleListPresenter {
 public:
  // ArgumentError for a missing service.
  SampleListPresenter(SampleListView* view, const Catalogue::CatalogueServices& services);
  void ShowView(const std::vector<std::string>& ids, const std::string& title);
  // std::out_of_range naming "visibility" for a value outside the enum.
  void OnViewVisibilityChanged(Screen::Visibility visibility);
  bool OnBackPressed();
  void OnBackClicked();
  void OnSamplePackSelected();
  void Destroy() { _backListener.Reset(); }

 private:
  SampleListView* _view;
  Catalogue::CatalogueServices _services;
  host::Subscription _backListener;
};

class SampleListScreenBehavior final : public Screen::ScreenBehaviour, public SampleListView {
 public:
  SampleListScreenBehavior() { _screenName = Common::ScreenNavigationEnum::SampleList; }

  // Set by the template.
  host::ui::Text* _title = nullptr;
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recyclerViewBehaviour = nullptr;
  QUV::Kit::UiKit::Recycler::EntryTemplate _samplePackItemTemplate;
  const Catalogue::CatalogueServices* _services = nullptr;

  using ScreenBehaviour::Show;
  void Show(const std::vector<std::string>& samplePackIds, const std::string& screenTitle,
            Common::ScreenNavigationEnum origin, Screen::TransitionOrientation orientation);
  void DisplayPacks(const std::vector<std::string>& samplePackIds) override;
  void ClearList() override;
  void SetTitle(const std::string& title) override;
  void HandleNewFocus(const std::optional<std::string>& samplePackId);
  void OnBackClicked() { _presenter->OnBackClicked(); }

  QUV::Kit::UiKit::Recycler::RecyclerView* List() const { return _recyclerView; }
  const std::map<std::string, std::shared_ptr<SamplePackItem::SamplePackListItemPresenter>>& Items() const {
    return _recyclerEntries;
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static host::Routine ShowWhenReady(SampleListScreenBehavior* self, std::vector<std::string> ids, std::string title);
  static host::Routine ClearNextFrame(SampleListScreenBehavior* self);
  static host::Routine ConfigureWhenLaidOut(SampleListScreenBehavior* self);
  void ConfigureRecyclerView();

  std::unique_ptr<SampleListPresenter> _presenter;
  QUV::Kit::UiKit::Recycler::RecyclerView* _recyclerView = nullptr;
  SamplePackItem::SamplePackItemReferencesPtr _referencesPack;
  std::map<std::string, std::shared_ptr<SamplePackItem::SamplePackListItemPresenter>> _recyclerEntries;
  bool _ready = false;
  std::optional<std::string> _focusedItemId;
  std::optional<host::RoutineId> _pendingClear;
  host::Subscription _visibility, _focus;
};

// The phone and tablet looks of the screen, inactive; the services must outlive them.
host::NodePtr SampleListTemplate(const Catalogue::CatalogueServices& services);
host::NodePtr SampleListTabletTemplate(const Catalogue::CatalogueServices& services);

}  // namespace TreskScripts::SampleList
