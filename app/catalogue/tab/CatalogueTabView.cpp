/*
 * Checks what the template has set, builds the presenter, and starts it once the list has a width.
 * That start calls back into ConfigureRecyclerView, which gives each entry type its template.
 */
#include "app/catalogue/tab/CatalogueTabView.h"

#include "app/catalogue/banner/CatalogueBannerPresenter.h"
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"
#include "host/core/Errors.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

namespace TreskScripts::Catalogue {

void CatalogueTabView::OnCreate() {
  if (!_parentView || !_bannerTemplate || !_rowTemplate || !_safeArea || !_recyclerView || !_services)
    throw host::ArgumentError("The catalogue tab's template must set its screen, templates, safe area and list");
  // The presenter copies the services, so a later change to _services does not reach it.
  _presenter = std::make_unique<CatalogueTabPresenter>(this, &_recyclerView->LetMeTalkToYourManager(), *_services);
}

void CatalogueTabView::OnStart() { StartRoutine(StartWhenLaidOut(this), "catalogue tab start"); }

// The list measures its entries against its viewport, which has no size before the first layout pass.
host::Routine CatalogueTabView::StartWhenLaidOut(CatalogueTabView* self) {
  co_await host::Until([self] { return self->_recyclerView->GetRecyclerSize().x > 0; });
  self->_presenter->Start();
}

// The presenter is null if OnCreate threw. Destroy may also come before Start, when the view goes
// before its first layout.
void CatalogueTabView::OnDestroy() {
  if (_presenter) _presenter->Destroy();
}

void CatalogueTabView::ConfigureRecyclerView(QUV::Kit::UiKit::Recycler::RecyclerView& recyclerView) {
  recyclerView.Configure<CatalogueBannerPresenter>(_bannerTemplate);
  recyclerView.Configure<CatalogueHorizontalRow::CatalogueHorizontalRowPresenter>(_rowTemplate);
}

}  // namespace TreskScripts::Catalogue
