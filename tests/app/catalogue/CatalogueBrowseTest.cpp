/*
 * Drives the catalogue by touch, through its pack cells, banner, pad player widget and records
 * tab, and checks what reaches the managers behind them. A test opens the catalogue, taps, and
 * then steps frames until the download, load or preview it started has come through. Screens,
 * advertisements, toasts and opened addresses are recorded by the fixture, so the checks compare
 * counts, often against a value noted before the tap. All but the debounce test end by checking
 * that no error escaped from a frame.
 */
#include "app/catalogue/banner/CatalogueBannerView.h"
#include "app/catalogue/item/SamplePackCells.h"
#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/catalogue/player/PadPlayer.h"
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"
#include "app/catalogue/tab/CatalogueTabView.h"
#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"
#include "app/recordings/records-tab/RecordsTabView.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "tests/app/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

using namespace rondix::test;
using TreskScripts::Audio::Preview::PreviewStatus;
using TreskScripts::Sample::SamplePackDownloadStatus;
namespace Texts = TreskScripts::Catalogue::Texts;

namespace {

struct CatalogueBrowse : CatalogueFixture {
  // Looked up anew on each call. Node passes over hidden nodes, so the catalogue has to be open on
  // its own tab, or there is nothing to dereference.
  TreskScripts::Catalogue::CatalogueTabPresenter& Tab() {
    return *Node("CatalogueTabView")->GetComponent<TreskScripts::Catalogue::CatalogueTabView>()->Presenter();
  }
  // The cover's node carries the pack's name while the behaviour sits on the cover or above it,
  // hence the search upwards. Null when no cover of that pack is active, for example in a row that
  // is scrolled away.
  TreskScripts::SamplePackItem::SamplePackListItemBehaviour* Cell(const std::string& packId) {
    host::Node* cover = Node("Pack:" + packId);
    return cover ? cover->GetComponentInParent<TreskScripts::SamplePackItem::SamplePackListItemBehaviour>() : nullptr;
  }
  std::string PadPlayerTitle() {
    return Node("PadPlayer")->GetComponent<TreskScripts::PadPlayer::PadPlayerBehaviour>()->_title->text();
  }
  // The current id alone is not enough: the pads must have been asked for too. That count never
  // goes back, so a second load in the same test has to compare it with an earlier value as well.
  bool Loaded(const std::string& id) {
    auto current = manager->GetCurrentSamplePackId();
    return current && *current == id && screens->Count("ShowPadScreenFree") > 0;
  }
};

TEST_F(CatalogueBrowse, RowsFollowTheCategoriesAndTheBannerLeadsWithTheNewPack) {
  OpenCatalogue();
  auto& rows = Tab().HorizontalRows();
  auto cats = categories->GetAllCategories();
  // One row for each category and a last one with every pack: five categories would give six rows,
  // with ids 0 to 5.
  ASSERT_EQ(rows.size(), cats.size() + 1);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->RowId(), static_cast<int>(i));
  // The first rows are on screen with their covers named by pack, and the covers arrive.
  ASSERT_TRUE(Find("\"" + services.localizationManager->GetLocalizedValue("cat_new") + "\""));
  ASSERT_TRUE(Find("Pack:neon_skyline"));
  // Covers are fetched in the background, so a cell is there before its picture is.
  ASSERT_TRUE(FramesUntil([&] { return Cell("neon_skyline")->_cover->sprite() != nullptr; }));
  auto* banner = Node("Carousel")->GetComponent<TreskScripts::Banner::CatalogueBannerView>();
  // One page for the new pack and one for the promoted page.
  ASSERT_EQ(banner->ItemCount(), 2);
  EXPECT_TRUE(Find("\"" + services.localizationManager->GetLocalizedValue(Texts::NewContentTitle) + "\""));
  EXPECT_EQ(ads.bannerShows, 1);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueBrowse, PreviewFromACellHighlightsItAndASecondTapStopsIt) {
  OpenCatalogue();
  auto* cell = Cell("neon_skyline");
  ASSERT_TRUE(cell);
  TapAt(CentreOf(*cell->_previewContainer));
  auto pack = manager->GetSamplePack("neon_skyline");
  // Straight after the tap the preview may still be getting its sound, so the test asks only that
  // it is no longer stopped; the player itself is waited for below.
  EXPECT_NE(previews->GetPreviewStatus(pack), PreviewStatus::Stopped);
  EXPECT_TRUE(cell->IsZoomedIn());
  EXPECT_EQ(cell->_previewIcon->text(), "pause");
  ASSERT_TRUE(FramesUntil([&] { return previewPlayer->IsPlaying(); }));

  // Another cell's preview stops the first, whose cell drops its highlight.
  auto* other = Cell("midnight_drive");
  // One tap does both: nothing has to stop the first preview before the second cell is tapped.
  TapAt(CentreOf(*other->_previewContainer));
  EXPECT_FALSE(cell->IsZoomedIn());
  EXPECT_TRUE(other->IsZoomedIn());
  TapAt(CentreOf(*other->_previewContainer));
  EXPECT_EQ(previews->GetPreviewStatus(manager->GetSamplePack("midnight_drive")), PreviewStatus::Stopped);
  EXPECT_EQ(other->_previewIcon->text(), "play_arrow");
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueBrowse, TappingAPackDownloadsLoadsAndOpensThePads) {
  OpenCatalogue();
  auto pack = manager->GetSamplePack("neon_skyline");
  // The pack must not be on the device yet, or the tap would skip the download that this test is
  // about.
  ASSERT_EQ(manager->GetSamplePackDownloadStatus(pack), SamplePackDownloadStatus::NotDownloaded);
  EXPECT_TRUE(Cell("neon_skyline")->_downloadIndicator->ActiveSelf());
  Tap("Pack:neon_skyline");
  // The tap has taken two frames, and the loading screen is up by then, ahead of the pack.
  EXPECT_TRUE(screens->loadingShown);
  ASSERT_TRUE(FramesUntil([&] { return Loaded("neon_skyline"); }, 60));
  EXPECT_EQ(manager->GetSamplePackDownloadStatus(pack), SamplePackDownloadStatus::Downloaded);
  EXPECT_FALSE(screens->loadingShown);
  EXPECT_EQ(screens->Count("HideCatalogueScreen"), 1u);
  EXPECT_EQ(screens->Count("HideNavigationBottomBar"), 1u);
  // The load is counted in the statistics once the pack has opened.
  EXPECT_EQ(statistics->GetNbSamplePackLoaded(), 1);
  EXPECT_EQ(PadPlayerTitle(), pack->Title());
  EXPECT_TRUE(toasts.empty());

  // The widget leads back to the pads, and asks for one interstitial once they are shown.
  size_t before = screens->Count("ShowPadScreenFree");
  // Noted before the catalogue is shown again. With n requests here, showing the catalogue makes n
  // + 1 and the tap on the widget n + 2.
  size_t interstitials = ads.interstitials.size();
  screens->ShowCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  ASSERT_TRUE(FramesUntil([&] { return screens->catalogue->GetCurrentVisibility() == Visibility::Shown; }));
  // TapAt aims at a point measured beforehand, so the widget gets time to come to rest.
  Frames(20);
  EXPECT_EQ(screens->Count("HidePadScreen"), 1u);
  ++interstitials;  // the catalogue shown from the pads asks for one itself
  TapAt(CentreOf(*Node("PadPlayer")));
  EXPECT_EQ(screens->Count("ShowPadScreenFree"), before + 1);
  EXPECT_EQ(ads.interstitials.size(), interstitials + 1);
  // The newest request carries the widget's own source, which shows that the tap made it.
  EXPECT_EQ(ads.interstitials.back(), TreskScripts::Common::ButtonNavigationEnum::CatalogButtonPad);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueBrowse, AFailedDownloadGivesTheToastAndCanBeTriedAgain) {
  OpenCatalogue();
  // Cut off before the tap, so that the download itself is what fails.
  host::io::SetNetworkReachable(false);
  Tap("Pack:midnight_drive");
  ASSERT_TRUE(FramesUntil([&] { return !toasts.empty(); }, 60));
  EXPECT_EQ(toasts.back(), Texts::DownloadFailed);
  // A failure has to take the loading screen down again and must not lead to the pads; otherwise
  // the user could not try again.
  EXPECT_FALSE(screens->loadingShown);
  EXPECT_EQ(screens->Count("ShowPadScreenFree"), 0u);

  host::io::SetNetworkReachable(true);
  Frames(10);  // past the debounce
  Tap("Pack:midnight_drive");
  ASSERT_TRUE(FramesUntil([&] { return Loaded("midnight_drive"); }, 60));
  // Still the one toast of the first attempt: the retry succeeds without a message.
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueBrowse, TheBannerOpensTheNewPackAndThePromotedPage) {
  OpenCatalogue();
  // The leading pack is read from the category and not written out, so a change of content does
  // not break the test.
  std::string lead = categories->GetSamplePackIdForCategory(Texts::NewCategory).front();
  auto* banner = Node("Carousel")->GetComponent<TreskScripts::Banner::CatalogueBannerView>();
  TapAt(CentreOf(*banner->Pages()[0]->FindDeep("BannerButton")));
  EXPECT_TRUE(screens->loadingShown);
  // A second tap while it downloads does nothing.
  TapAt(CentreOf(*banner->Pages()[0]->FindDeep("BannerButton")));
  EXPECT_EQ(screens->Count("ShowLoadingScreen"), 1u);
  ASSERT_TRUE(FramesUntil([&] { return Loaded(lead); }, 60));
  // These frames give a second load, had the second tap started one, the time to show up in the
  // counts below.
  Frames(10);
  EXPECT_FALSE(screens->loadingShown);
  // Both taps are reported to analytics although just the first one opens the pack.
  EXPECT_EQ(AnalyticsCount("Banner Clicked"), 2u);
  EXPECT_EQ(statistics->GetNbSamplePackLoaded(), 1) << "one pack opened, one load counted";
  EXPECT_EQ(screens->Count("ShowPadScreenFree"), 1u);

  // Back on the catalogue, which the pack's opening hid.
  screens->ShowCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  Frames(2);
  // Turned by hand, with only two frames before the tap, so the carousel's own five-second turn
  // does not come in between.
  banner->SetPage(1);
  Frames(2);
  TapAt(CentreOf(*banner->Pages()[1]));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], services.crossPromoStoreUrl);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueBrowse, TapsInsideTheDebounceOnlyStopThePreview) {
  OpenCatalogue();
  // The presenter is called directly because a Tap takes two frames; here both clicks fall into
  // the same frame, well inside the debounce.
  Tab().OnSamplePackClicked(manager->GetSamplePack("rainy_lofi"));
  Tab().OnSamplePackClicked(manager->GetSamplePack("city_trap"));
  ASSERT_TRUE(FramesUntil([&] { return Loaded("rainy_lofi"); }));
  // Had the second click gone through, its pack would have time to replace the first one during
  // these frames.
  Frames(30);
  EXPECT_EQ(*manager->GetCurrentSamplePackId(), "rainy_lofi");
  EXPECT_EQ(screens->Count("ShowLoadingScreen"), 1u);
}

// The records tab's recently used packs are pack cells like the catalogue's: newest first, and a tap loads one.
TEST_F(CatalogueBrowse, ARecentlyUsedPackInTheRecordsTabOpensLikeAnyCell) {
  // The list of recent packs lives as long as the screens that follow it, and its file store longer still.
  struct Recent {
    explicit Recent(TreskScripts::Sample::SampleManager* samples) : module(samples) {}
    TreskScripts::RecentlyUsed::RecentlyUsedModule module;
    // Members are destroyed in reverse order, so the list goes before the module that made it.
    // Swapping the two declarations would turn that round.
    std::unique_ptr<TreskScripts::RecentlyUsed::RecentlyUsedSamplePackManager> list =
        module.CreateRecentlyUsedSamplePackManager();
  };
  auto recent = std::make_shared<Recent>(manager.get());
  TreskScripts::Performance::PerformanceReferencesPack takes;
  takes.performanceRepository = recordings.get();
  takes.performancePlayer = performances.get();
  takes.screenManager = screens.get();
  takes.eventManager = events.get();
  takes.amplitudeSender = amplitude.get();
  takes.sampleManager = manager.get();
  takes.samplePackRepository = packs.get();
  takes.distantSpriteDisplayer = textures.get();
  auto cells = std::make_shared<TreskScripts::SamplePackItem::SamplePackCells>(services, 220.f);
  // Set before the catalogue opens, so that the records tab is built with it. The lambda copies
  // the pointers in takes and shares ownership of recent and cells, which therefore live as long
  // as services keeps the builder.
  services.buildRecordsTab = [takes, recent, cells](host::Node& slot) {
    TreskScripts::Catalogue::BuildRecordsTabContent(slot, {takes, takes.sampleManager, recent->list.get(), cells});
  };
  OpenCatalogue();
  Tap("Pack:neon_skyline");
  ASSERT_TRUE(FramesUntil([&] { return Loaded("neon_skyline"); }, 60));
  screens->ShowCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  ASSERT_TRUE(FramesUntil([&] { return screens->catalogue->GetCurrentVisibility() == Visibility::Shown; }));
  Tap("RecordsTab");
  Frames(10);

  std::vector<std::string> shown;
  // Walks the subtree and notes the cover names in the order met, which is what the comparison
  // below relies on. Cells that are not active are left out, as they show no pack.
  Node("RecentlyUsed")->Visit([&](host::Node& n) {
    if (auto* cell = n.GetComponent<TreskScripts::SamplePackItem::SamplePackListItemBehaviour>();
        cell && n.ActiveInHierarchy())
      shown.push_back(cell->_cover->GetNode().Name());
    return true;
  });
  // The pack loaded last stands first; city_trap, not tapped in this test so far, follows it.
  EXPECT_EQ(shown, (std::vector<std::string>{"Pack:neon_skyline", "Pack:city_trap"}));
  // Loaded is satisfied by the earlier visit to the pads, so the wait below also asks for a
  // further one.
  const size_t shows = screens->Count("ShowPadScreenFree");
  Tap("Pack:city_trap");
  ASSERT_TRUE(FramesUntil([&] { return Loaded("city_trap") && screens->Count("ShowPadScreenFree") > shows; }, 60));
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

}  // namespace
