#pragma once
// The first tab of the catalogue: one vertical list whose first entry is the banner carousel and whose other
// entries are the genre rows, one per category that has packs, then a row of every pack. The presenter also
// answers a cover tap in any pack list of the catalogue: it downloads the pack if needed, loads it and opens
// the pads. Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "host/core/Event.h"
#include "host/scene/Ref.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace TreskScripts::Catalogue {

struct CatalogueTabContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void ConfigureRecyclerView(QUV::Kit::UiKit::Recycler::RecyclerView& recyclerView) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Start() = 0;
    virtual void Destroy() = 0;
  };
};

class CatalogueTabPresenter final : public CatalogueTabContract::Presenter, public host::Object {
 public:
  static constexpr double MinimalTimeBetweenInputs = 0.1;

  // Every service in `services` that the tab uses is required; ArgumentError names the first one missing.
  CatalogueTabPresenter(CatalogueTabContract::View* view, QUV::Kit::UiKit::Recycler::RecyclerView* recyclerView,
                        const CatalogueServices& services);

  void Start() override;
  void Destroy() override;

  void HandleNewFocus(const std::optional<std::string>& samplePackId);
  void OnSamplePackClicked(const Gorrin::GorrinSamplePackPtr& pack);
  void StopPreview();
  void LoadOrDownloadSamplePack(const Gorrin::GorrinSamplePackPtr& pack);
  void DownloadPack(const Gorrin::GorrinSamplePackPtr& pack);
  void LoadSamplePack(const Gorrin::GorrinSamplePackPtr& pack);
  void SampleLoadingLastStep(const Gorrin::GorrinSamplePackPtr& pack);

  const std::vector<std::shared_ptr<CatalogueHorizontalRow::CatalogueHorizontalRowPresenter>>& HorizontalRows() const {
    return _horizontalRows;
  }

 private:
  void DisplayGenreRows();
  void OnDownloadStatusChanged(const std::string& packId, Sample::SamplePackDownloadStatus status);
  // The background of the new-content banner, or none when the pack has no banner picture for this screen.
  std::optional<std::string> NewContentBackground(const Gorrin::GorrinSamplePackPtr& pack) const;

  CatalogueTabContract::View* _view;
  QUV::Kit::UiKit::Recycler::RecyclerView* _recyclerView;
  CatalogueServices _services;
  Gorrin::GorrinSamplePackPtr _samplePack;
  std::vector<std::shared_ptr<CatalogueHorizontalRow::CatalogueHorizontalRowPresenter>> _horizontalRows;
  int _rowIndex = 0;
  host::Subscription _downloadStatus, _focus, _clicked;
  std::set<std::string> _downloadsAsked;  // the packs whose download this tab started, until it ends
};

}  // namespace TreskScripts::Catalogue
