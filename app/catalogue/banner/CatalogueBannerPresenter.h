#pragma once
// The carousel's entry in the catalogue list: it lends its banners to whichever view it is bound to,
// remembers the page shown when the view is taken back, and opens what a banner offers. Main thread.
#include "app/catalogue/banner/BannerObject.h"
#include "app/packs/GorrinSamplePack.h"
#include "host/scene/Ref.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::Banner {
class CatalogueBannerView;
}

namespace TreskScripts::Catalogue {

enum class BannerClickKind { CrossPromo = 0, NewContent = 1 };

class CatalogueBannerPresenter final : public QUV::Kit::UiKit::Recycler::RecyclableEntry, public host::Object {
 public:
  void SetStartingPage(int page) { _startingPage = page; }
  int GetStartingPage() const { return _startingPage; }
  void SendBannerClickTrackingEvent(BannerClickKind type, const std::optional<std::string>& samplePackId);
  void OnItemClicked(const Gorrin::GorrinSamplePackPtr& pack);
  void LoadSamplePack(const Gorrin::GorrinSamplePackPtr& pack);
  void NewTrackAction(const std::string& samplePackId);
  void CrossPromoAction();

  // Where the cross-promotion banner leads, and how to show a failure: set by the catalogue tab.
  std::function<void(const std::string&)> _openUrl;
  std::string _crossPromoUrl;
  std::function<void(const std::string&)> _showToast;

  Banner::CatalogueBannerView* View() const { return _view; }

 protected:
  void HandleDataChange() override;
  void PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& data) override;
  void AbandonView() override;
  void HandleVisibilityChange() override {}

 private:
  Banner::CatalogueBannerView* _view = nullptr;
  const CatalogueBannerConfig* _services = nullptr;
  int _startingPage = 0;
  std::optional<std::vector<Banner::BannerObjectPtr>> _bannerObjects;
};

}  // namespace TreskScripts::Catalogue
