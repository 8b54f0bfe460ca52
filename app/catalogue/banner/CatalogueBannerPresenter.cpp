/*
 * Binds the banner list to a carousel view and turns taps on its pages into tracking events, a
 * store link or an opened pack. A pack tap runs from NewTrackAction through OnItemClicked, which
 * downloads the pack first if it has to, and ends in LoadSamplePack, which switches screens. The
 * view is borrowed between PrepareView and AbandonView, while the banners and the last page stay
 * here for the next bind.
 */
#include "app/catalogue/banner/CatalogueBannerPresenter.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/catalogue/banner/CatalogueBannerView.h"
#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Catalogue {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Sample::SamplePackDownloadStatus;
using Screen::TransitionOrientation;

// The pointer looks into _config and does not own it, so it has to be taken again whenever the
// data changes. The cast is unchecked: this entry must be created with a CatalogueBannerConfig.
void CatalogueBannerPresenter::HandleDataChange() {
  _services = static_cast<const CatalogueBannerConfig*>(_config.get());
}

void CatalogueBannerPresenter::PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& data) {
  _view = _viewObject->GetComponentInChildren<Banner::CatalogueBannerView>(true);
  if (!_view) throw host::ArgumentError("The banner entry needs its carousel view");
  _view->SetPresenter(this);
  // Copied at the first bind only; later binds of this entry reuse the copy.
  if (!_bannerObjects) _bannerObjects = static_cast<const CatalogueBannerConfig&>(data).BannerObjects;
  // The presenter and the banners must be in place before the view's PrepareView, which builds one
  // page per banner and asks the presenter for the starting page.
  _view->FillBannerWithContent(*_bannerObjects);
  _view->PrepareView();
}

void CatalogueBannerPresenter::AbandonView() {
  if (!_view) return;
  // Runs while the view still knows its presenter, since this call hands back the page to reopen
  // on.
  _view->AbandonView();
  _view->SetPresenter(nullptr);
  _view = nullptr;
}

void CatalogueBannerPresenter::SendBannerClickTrackingEvent(BannerClickKind type,
                                                            const std::optional<std::string>& samplePackId) {
  // Converted by number, so the values of BannerClickKind must stay equal to those of the
  // analytics enum.
  auto kind = static_cast<Event::EventEnums::BannerClickedEnum>(type);
  _services->EventManager->SendBannerClicked(kind, samplePackId);
  _services->AmplitudeSender->SendBannerClicked(kind, samplePackId);
}

void CatalogueBannerPresenter::NewTrackAction(const std::string& samplePackId) {
  SendBannerClickTrackingEvent(BannerClickKind::NewContent, samplePackId);
  OnItemClicked(_services->SampleManager->GetSamplePack(samplePackId));
}

void CatalogueBannerPresenter::CrossPromoAction() {
  // The click is counted even when no link or opener is set and nothing opens.
  SendBannerClickTrackingEvent(BannerClickKind::CrossPromo, std::nullopt);
  if (_openUrl && !_crossPromoUrl.empty()) _openUrl(_crossPromoUrl);
}

void CatalogueBannerPresenter::OnItemClicked(const Gorrin::GorrinSamplePackPtr& pack) {
  auto* samples = _services->SampleManager;
  auto* screens = _services->ScreenManager;
  switch (samples->GetSamplePackDownloadStatus(pack)) {
    // A tap during a running download is ignored, so it starts no second one.
    case SamplePackDownloadStatus::Downloading:
      return;
    case SamplePackDownloadStatus::Downloaded:
      LoadSamplePack(pack);
      return;
    case SamplePackDownloadStatus::NotDownloaded:
      screens->ShowLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition, false, {});
      // A download may end after the tab that made this entry is gone.
      samples->DownloadSamplePack(pack, [self = host::Ref(this), pack, screens](bool success) {
        // The screen manager is captured on its own so that the loading screen goes away even when
        // this presenter is gone; it must outlive the download.
        screens->HideLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
        if (!self) return;
        if (success)
          self->LoadSamplePack(pack);
        else if (self->_showToast)
          self->_showToast(Texts::DownloadFailed);
      });
      return;
  }
}

void CatalogueBannerPresenter::LoadSamplePack(const Gorrin::GorrinSamplePackPtr& pack) {
  Precondition::CheckNotNull(pack, "pack must not be null");
  // Checked again because this method is public and is also entered from the download callback.
  if (_services->SampleManager->GetSamplePackDownloadStatus(pack) != SamplePackDownloadStatus::Downloaded)
    throw host::InvalidOperation(std::string(Texts::ShouldBeDownloaded) + pack->Id());
  auto* screens = _services->ScreenManager;
  _services->PreviewManager->StopPreview();
  _services->EventManager->SendPackLoad(*pack, Event::EventEnums::SamplePackClickedFrom::Catalog);
  // After a download the callback has already hidden it, and for a pack already on the device
  // OnItemClicked never showed it, so this call must cope with nothing to hide.
  screens->HideLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  _services->Statistics->IncrementNbSamplePackLoaded();
  // The new pack is made current before the pad screen is requested.
  _services->SampleManager->SetCurrentSamplePackId(pack->Id(), ScreenNavigationEnum::CatalogueScreen, {});
  screens->ShowPadScreenFree(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screens->HideCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::HideDelayed);
  screens->HideSamplePackListScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::Right);
  screens->HideNavigationBottomBar();
}

}  // namespace TreskScripts::Catalogue
