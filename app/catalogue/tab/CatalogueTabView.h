#pragma once
// The catalogue tab's view: it holds the vertical list and the templates of its two entry types, and runs
// its presenter from its first frame until it is destroyed. Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/tab/CatalogueTabPresenter.h"
#include "app/shell/screens/TabBehaviour.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <memory>

namespace QUV::Kit::UiKit::Recycler {
class RecyclerViewBehaviour;
}
namespace TreskScripts::Utils {
class AsymmetricSafeArea;
}

namespace TreskScripts::Catalogue {

class CatalogueScreen;

class CatalogueTabView final : public TabBehaviour, public CatalogueTabContract::View {
 public:
  CatalogueScreen* _parentView = nullptr;
  QUV::Kit::UiKit::Recycler::EntryTemplate _bannerTemplate, _rowTemplate;
  Utils::AsymmetricSafeArea* _safeArea = nullptr;
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recyclerView = nullptr;
  const CatalogueServices* _services = nullptr;

  void ConfigureRecyclerView(QUV::Kit::UiKit::Recycler::RecyclerView& recyclerView) override;
  CatalogueTabPresenter* Presenter() const { return _presenter.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static host::Routine StartWhenLaidOut(CatalogueTabView* self);
  std::unique_ptr<CatalogueTabPresenter> _presenter;
};

}  // namespace TreskScripts::Catalogue
