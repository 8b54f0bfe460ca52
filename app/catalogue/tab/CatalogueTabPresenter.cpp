/*
 * Fills the vertical list once, then lives on three subscriptions: focus changes go to the rows, a
 * click passes the debounce and becomes a load or a download, and the end of a download resumes
 * what its click began. Both routes meet in LoadSamplePack, whose success callback runs
 * SampleLoadingLastStep to report the load and change screens. _downloadsAsked links a click to
 * the later status event, so a pack must be in it before its download starts. Start opens the
 * subscriptions and Destroy closes them.
 */
#include "app/catalogue/tab/CatalogueTabPresenter.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/EventManager.h"
#include "app/catalogue/banner/CatalogueBannerPresenter.h"
#include "app/catalogue/item/SamplePackListItemPresenter.h"
#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/shell/rating/RatingRules.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <limits>
#include <stdexcept>

namespace TreskScripts::Catalogue {

using Common::ButtonNavigationEnum;
using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Sample::SamplePackDownloadStatus;
using SamplePackItem::SamplePackListItemPresenter;
using Screen::TransitionOrientation;
namespace Row = CatalogueHorizontalRow;

namespace {
// One accepted tap for every pack list of the process: a second list cannot sneak a double load in. The
// first tap of a run is always accepted, however soon after the start it comes.
struct ClickSlot {
  // With minus infinity the first difference is plus infinity, which is not below 0.1. A start
  // value of 0 would drop a tap made at 0.05 s.
  double lastItemClickTime = -std::numeric_limits<double>::infinity();
};
// Returns a reference, so the click handler both compares with the slot and writes to it through
// this one function.
double& LastItemClickTime() { return host::Host::Current().Slot<ClickSlot>().lastItemClickTime; }
}  // namespace

CatalogueTabPresenter::CatalogueTabPresenter(CatalogueTabContract::View* view,
                                             QUV::Kit::UiKit::Recycler::RecyclerView* recyclerView,
                                             const CatalogueServices& services)
    : _view(view), _recyclerView(recyclerView), _services(services) {
  // deviceManager and showToast are not checked because the code below copes without them: phone
  // pictures are used, and a failed download shows no toast.
  Precondition::CheckNotNull("CatalogueTabPresenter", view, recyclerView, services.screenManager,
                             services.localizationManager, services.sampleManager, services.previewManager,
                             services.eventManager, services.statistics, services.interstitialManager,
                             services.categoryManager, services.samplePackRepository);
}

// Call it once: nothing in this class empties _horizontalRows or sets _rowIndex back, so a second
// call would add to the first call's rows.
void CatalogueTabPresenter::Start() {
  _downloadStatus = _services.sampleManager->SamplePackDownloadStatusChanged().Subscribe(
      [this](const std::string& id, SamplePackDownloadStatus status) { OnDownloadStatusChanged(id, status); });
  std::function<SamplePackListItemPresenter::SamplePackFocused> onFocus = [this](const std::optional<std::string>& id) {
    HandleNewFocus(id);
  };
  std::function<SamplePackListItemPresenter::SamplePackClicked> onClick = [this](const Gorrin::GorrinSamplePackPtr& p) {
    OnSamplePackClicked(p);
  };
  // Both events belong to the item class and not to one list, so taps from lists outside this tab
  // arrive here as well.
  _focus = SamplePackListItemPresenter::ClickFocusEvent().Subscribe(std::move(onFocus));
  _clicked = SamplePackListItemPresenter::SamplePackClickedEvent().Subscribe(std::move(onClick));
  DisplayGenreRows();
}

// The three handlers hold a bare this, so they have to be gone before the presenter is. A load
// already under way is not cancelled; its callback checks a Ref instead.
void CatalogueTabPresenter::Destroy() {
  _downloadStatus.Reset();
  _focus.Reset();
  _clicked.Reset();
}

std::optional<std::string> CatalogueTabPresenter::NewContentBackground(const Gorrin::GorrinSamplePackPtr& pack) const {
  bool tablet =
      _services.deviceManager && _services.deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
  // Only std::out_of_range counts as a missing picture. Any other exception goes on to the caller.
  try {
    auto files = pack->PackFilesIdContainer();
    return tablet ? files.GetBannerTablet() : files.GetBannerPhone();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// The order of calls is the order on screen: templates first, then the banner, then the rows, and
// StartDisplay once everything has been added.
void CatalogueTabPresenter::DisplayGenreRows() {
  _view->ConfigureRecyclerView(*_recyclerView);
  auto& local = *_services.localizationManager;
  std::vector<std::string> categories = _services.categoryManager->GetAllCategories();
  // A catalogue may come without new content: the banner then only promotes, and every row still shows.
  std::vector<std::string> newPacks;
  try {
    newPacks = _services.categoryManager->GetSamplePackIdForCategory(Texts::NewCategory);
  } catch (const host::ArgumentError&) {
  }
  // Added last so that the row of every pack closes the list. The id is also the text key of the
  // row's title, as it is for the other categories.
  categories.push_back(Texts::AllPacksCategory);

  auto banner = std::make_shared<CatalogueBannerConfig>();
  // Only the first pack of the category is featured, and its item goes in ahead of the
  // cross-promotion, which is added in either case.
  if (!newPacks.empty()) {
    auto pack = _services.sampleManager->GetSamplePack(newPacks.front());
    // Without a banner picture the banner keeps its painted ground.
    std::string background = NewContentBackground(pack).value_or("");
    banner->BannerObjects.push_back(std::make_shared<Banner::NewTrackBannerItem>(
        local.GetLocalizedValue(Texts::NewContentTitle), local.GetLocalizedValue(Texts::NewContentSubtitle),
        local.GetLocalizedValue(Texts::NewContentButton), newPacks.front(), background));
  }
  bool tablet =
      _services.deviceManager && _services.deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
  banner->BannerObjects.push_back(std::make_shared<Banner::CrossPromoBannerItem>(
      local.GetLocalizedValue(Texts::CrossPromoTitle), local.GetLocalizedValue(Texts::CrossPromoSubtitle),
      local.GetLocalizedValue(Texts::CrossPromoButton),
      tablet ? Texts::CrossPromoBackgroundTablet : Texts::CrossPromoBackgroundPhone));
  banner->SampleManager = _services.sampleManager;
  banner->ScreenManager = _services.screenManager;
  banner->PreviewManager = _services.previewManager;
  banner->InterstitialManager = _services.interstitialManager;
  banner->EventManager = _services.eventManager;
  banner->AmplitudeSender = _services.amplitudeSender;
  banner->Statistics = _services.statistics;
  // The cast is not checked at run time: it relies on AddEntry creating the type named in its
  // template argument.
  auto bannerEntry =
      std::static_pointer_cast<CatalogueBannerPresenter>(_recyclerView->AddEntry<CatalogueBannerPresenter>(banner));
  // These three are set on the entry and not in its config, so they must be in place before
  // StartDisplay.
  bannerEntry->_openUrl = _services.openUrl;
  bannerEntry->_crossPromoUrl = _services.crossPromoStoreUrl;
  bannerEntry->_showToast = _services.showToast;

  // One object shared by all the rows; a change to it would reach each of them.
  auto references = std::make_shared<Row::SamplePackRowReferences>();
  references->ScreenManager = _services.screenManager;
  references->EventManager = _services.eventManager;
  references->LocalizationManager = _services.localizationManager;

  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> configs;
  for (const auto& id : categories) {
    // The all-packs id was added above and does not come from the category manager, so its packs
    // are read from the repository.
    std::vector<std::string> ids = id == Texts::AllPacksCategory
                                       ? _services.samplePackRepository->GetAllSamplePackIds()
                                       : _services.categoryManager->GetSamplePackIdForCategory(id);
    // Empty categories are skipped before _rowIndex moves, so the indexes have no gaps: with three
    // packs in the first category, none in the second and two in the third, the rows get 0 and 1.
    if (ids.empty()) continue;
    configs.push_back(std::make_shared<Row::CatalogueHorizontalRowConfig>(std::move(ids), local.GetLocalizedValue(id),
                                                                          true, references, _rowIndex++));
  }
  // The rows are kept because HandleNewFocus has to reach each of them later.
  for (auto& entry : _recyclerView->AddMultipleEntries<Row::CatalogueHorizontalRowPresenter>(configs))
    _horizontalRows.push_back(std::static_pointer_cast<Row::CatalogueHorizontalRowPresenter>(entry));
  _recyclerView->StartDisplay();
}

// Each row gets one call, to focus or to lose focus, so the old focus needs no record. A pack
// found both in its category and in the all-packs row is focused in both, and nullopt clears every
// row.
void CatalogueTabPresenter::HandleNewFocus(const std::optional<std::string>& samplePackId) {
  for (auto& row : _horizontalRows) {
    if (samplePackId && row->ContainsItem(*samplePackId))
      row->FocusItem(*samplePackId);
    else
      row->LoseFocus();
  }
}

void CatalogueTabPresenter::StopPreview() { _services.previewManager->StopPreview(); }

void CatalogueTabPresenter::OnSamplePackClicked(const Gorrin::GorrinSamplePackPtr& pack) {
  Precondition::CheckNotNull(pack, "pack must not be null");
  _samplePack = pack;
  StopPreview();
  double now = host::Host::Current().Time().time;
  // A rejected tap has still stopped the preview, but it does not move the stored time. Taps at
  // 10.00, 10.06 and 10.12 give accepted, rejected, accepted: the third is measured from 10.00. If
  // the second had been stored, steady fast tapping would never get through.
  if (now - LastItemClickTime() < MinimalTimeBetweenInputs) {
    host::log::Info("{}", Texts::Debounced);
    return;
  }
  LastItemClickTime() = now;
  LoadOrDownloadSamplePack(pack);
}

void CatalogueTabPresenter::LoadOrDownloadSamplePack(const Gorrin::GorrinSamplePackPtr& pack) {
  auto status = _services.sampleManager->GetSamplePackDownloadStatus(pack);
  // Leaves before the loading screen goes up: this tap starts nothing, so it would have no end of
  // its own to take the screen down.
  if (status == SamplePackDownloadStatus::Downloading) return;
  _services.screenManager->ShowLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition, false,
                                             {});
  if (status == SamplePackDownloadStatus::Downloaded)
    LoadSamplePack(pack);
  else
    DownloadPack(pack);
}

void CatalogueTabPresenter::DownloadPack(const Gorrin::GorrinSamplePackPtr& pack) {
  // Recorded before the request, so that a status raised inside the call already finds the id.
  _downloadsAsked.insert(pack->Id());
  _services.sampleManager->DownloadSamplePack(pack, {});
}

void CatalogueTabPresenter::OnDownloadStatusChanged(const std::string& packId, SamplePackDownloadStatus status) {
  if (status == SamplePackDownloadStatus::Downloading) return;
  // A download another part asked for (the banner) is loaded by that part; loading it here too would count
  // and report one tap's pack twice.
  if (_downloadsAsked.erase(packId) == 0) return;
  _services.screenManager->HideLoadingScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  // After a download was asked for, NotDownloaded means it failed. The id has already been erased,
  // so a new tap can ask again.
  if (status == SamplePackDownloadStatus::NotDownloaded) {
    if (_services.showToast) _services.showToast(Texts::DownloadFailed);
    return;
  }
  LoadSamplePack(_services.sampleManager->GetSamplePack(packId));
}

void CatalogueTabPresenter::LoadSamplePack(const Gorrin::GorrinSamplePackPtr& pack) {
  Precondition::CheckNotNull(pack, "pack must not be null");
  // Checked here as well because the method is public and can be reached without
  // LoadOrDownloadSamplePack.
  if (_services.sampleManager->GetSamplePackDownloadStatus(pack) != SamplePackDownloadStatus::Downloaded)
    throw host::InvalidOperation(std::string(Texts::ShouldBeDownloaded) + pack->Id());
  // The click stopped the preview too, but a load that follows a download can come much later.
  _services.previewManager->StopPreview();
  auto* screens = _services.screenManager;
  // The result may arrive after the presenter has gone, hence the Ref. The screen manager is
  // captured on its own so that a failed load can still hide the loading screen then.
  _services.sampleManager->SetCurrentSamplePackId(
      pack->Id(), ScreenNavigationEnum::CatalogueScreen, [self = host::Ref(this), pack, screens](bool success) {
        if (success && self)
          self->SampleLoadingLastStep(pack);
        else if (!success)
          screens->HideLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
      });
}

void CatalogueTabPresenter::SampleLoadingLastStep(const Gorrin::GorrinSamplePackPtr& pack) {
  auto* screens = _services.screenManager;
  HandleNewFocus(std::nullopt);
  _services.eventManager->SendPackLoad(*pack, Event::EventEnums::SamplePackClickedFrom::Catalog);
  // Counted before the rating rules read the statistics, so their answer includes this load.
  _services.statistics->IncrementNbSamplePackLoaded();
  screens->HideLoadingScreen(ScreenNavigationEnum::None, TransitionOrientation::NoTransition);
  // A load for which the rating request is due shows no interstitial. The empty callback means
  // that the screen changes below do not wait for the ad.
  if (!Rating::RatingRules::ShouldDisplayRatingRequest(*_services.statistics))
    _services.interstitialManager->ShowInterstitialIfAppropriate(ButtonNavigationEnum::CatalogSampleSelected,
                                                                 [](bool) {});
  // The pads are asked for before the catalogue and the pack list are hidden.
  screens->ShowPadScreenFree(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screens->HideCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::HideDelayed);
  screens->HideSamplePackListScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::Right);
  screens->HideNavigationBottomBar();
}

}  // namespace TreskScripts::Catalogue
