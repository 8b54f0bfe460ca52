/*
 * Checks how the catalogue moves between its screens and within them: the first show, the list
 * behind "see all", the tabs, the settings layout, scrolling, the carousel, and content that lacks
 * its new pack or picture. The tests act through touches or through the screen manager and then
 * read the state of presenters and views directly. Views are lent to rows only while these are
 * near the screen, so tests that reach into a row scroll to it first. Waiting is done in simulated
 * frames, which makes the timing of swipes and turns repeatable.
 */
#include "app/catalogue/banner/CatalogueBannerView.h"
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"
#include "app/catalogue/tab/CatalogueTabView.h"
#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/shell/settings/SettingsScreen.h"
#include "app/shell/widgets/TextMeshProLinkClickHandler.h"
#include "host/ui/Button.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"
#include "kits/ui-kit/safe-area/AsymmetricSafeArea.h"
#include "tests/app/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

using namespace rondix::test;
using Tab = TreskScripts::Catalogue::BottomTabBar::Tab;
namespace Row = TreskScripts::CatalogueHorizontalRow;

namespace {

struct CatalogueNavigation : CatalogueFixture {
  // Works only while the catalogue tab is the active one, because Node does not find hidden nodes.
  TreskScripts::Catalogue::CatalogueTabPresenter& TabPresenter() {
    return *Node("CatalogueTabView")->GetComponent<TreskScripts::Catalogue::CatalogueTabView>()->Presenter();
  }
  std::vector<std::string> ListedIds() {
    std::vector<std::string> ids;
    for (const auto& [id, item] : screens->list->Items()) ids.push_back(id);
    return ids;
  }
  size_t ListEntries() { return screens->list->_recyclerViewBehaviour->Presenter().EntryCount(); }
  // 0 at the top and growing as the list moves towards its end, so dragging the finger down makes
  // it smaller.
  float ListScroll() { return Node("CatalogueList")->Find("Content")->Rect().anchoredPosition().y; }
  // A row has a view only while one is lent to it. Check row.View() before calling this for a row
  // that may have scrolled away.
  host::ui::ScrollRect& Strip(Row::CatalogueHorizontalRowPresenter& row) {
    return *static_cast<Row::CatalogueHorizontalRowViewBehavior*>(row.View())->_scrollRect;
  }
  TreskScripts::Banner::CatalogueBannerView& Carousel() {
    return *Node("Carousel")->GetComponent<TreskScripts::Banner::CatalogueBannerView>();
  }
  Row::CatalogueHorizontalRowPresenter& FirstRow() { return *TabPresenter().HorizontalRows().front(); }
};

// The screen starts hidden, so that its very first show, from the pads, is reported and sends the pads away.
TEST_F(CatalogueNavigation, TheFirstShowFromThePadsHidesThem) {
  // The steps of OpenCatalogue are written out here because it would already show the catalogue
  // once, from another origin and before the subscription below exists.
  Select(TreskScripts::Sample::SampleConst::DefaultSamplePack);
  screens->MakeBar();
  std::vector<Visibility> seen;
  // The subscription is declared after the vector it fills, so it ends first.
  auto s = screens->OnScreenVisibilityChanged().Subscribe([&](const ScreenVisibilityData& d) {
    if (d.screen == ScreenNavigationEnum::CatalogueScreen) seen.push_back(d.visibility);
  });
  screens->ShowCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  Frames(5);
  // Even without a transition both steps are reported, once each and in this order.
  EXPECT_EQ(seen, (std::vector{Visibility::Showing, Visibility::Shown}));
  EXPECT_EQ(screens->Count("HidePadScreen"), 1u);
  EXPECT_EQ(ads.interstitials.size(), 1u);
}

TEST_F(CatalogueNavigation, SeeAllListsTheRowAndBackReturnsToTheCatalogue) {
  OpenCatalogue();
  auto& row = FirstRow();
  auto* rowView = static_cast<Row::CatalogueHorizontalRowViewBehavior*>(row.View());
  // Read before the tap, while the row is on screen and its view certainly shows this row's title.
  std::string title = rowView->_title->text();
  TapAt(CentreOf(*rowView->_seeAllButton));
  ASSERT_TRUE(screens->list);
  ASSERT_TRUE(FramesUntil([&] { return screens->list->GetCurrentVisibility() == Visibility::Shown; }));
  Frames(5);
  // The first row is that of the new category, so the list has to hold exactly this category's
  // packs.
  auto ids = categories->GetSamplePackIdForCategory(TreskScripts::Catalogue::Texts::NewCategory);
  EXPECT_EQ(ListEntries(), ids.size());
  EXPECT_EQ(screens->list->_title->text(), title);
  ASSERT_TRUE(Find("Pack:" + ids.front()));

  ASSERT_TRUE(Back());
  // The first of the two is from OpenCatalogue, the second from the list's answer to Back.
  EXPECT_EQ(screens->Count("ShowCatalogueScreen"), 2u);
  ASSERT_TRUE(FramesUntil([&] { return screens->list->GetCurrentVisibility() == Visibility::Hidden; }));
  EXPECT_FALSE(Back());  // no longer listening once it hides
  // The list is cleared one frame after it hides, so its entries are counted only after that.
  Frames(2);
  EXPECT_EQ(ListEntries(), 0u);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueNavigation, ShowingAgainBeforeTheDelayedClearingKeepsOnlyTheNewRow) {
  OpenCatalogue();
  // The two lists differ in length, so the final count tells the outcomes apart: 0 if the late
  // clearing took the new row, two too many if the old entries had stayed.
  auto all = packs->GetAllSamplePackIds();
  std::vector<std::string> two = {all[0], all[1]};
  screens->ShowSamplePackListScreen(two, "Two", ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Right);
  ASSERT_TRUE(FramesUntil([&] { return screens->list->GetCurrentVisibility() == Visibility::Shown; }));
  // Hidden at once, and shown with another row in the same frame, before the clearing due next frame.
  screens->HideSamplePackListScreen(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::NoTransition);
  ASSERT_EQ(screens->list->GetCurrentVisibility(), Visibility::Hidden);
  screens->ShowSamplePackListScreen(all, "All", ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Right);
  // Far beyond the frame in which the clearing was due, so it has had its chance to do harm.
  Frames(30);
  EXPECT_EQ(ListEntries(), all.size());
  EXPECT_EQ(ListedIds().size(), all.size());
  EXPECT_EQ(screens->list->_title->text(), "All");
}

TEST_F(CatalogueNavigation, TabsSwitchTheirViewsReportAndStopWhatPlays) {
  OpenCatalogue();
  auto pack = manager->GetSamplePack("city_trap");
  // Started on the manager and not through a cell, so what stops it below can only be the change
  // of tab.
  previews->StartPreview(pack, "suggestion");
  size_t tapbarEvents = AnalyticsCount("user_tapbar_clicked");
  Tap("RecordsTab");
  EXPECT_EQ(previews->GetPreviewStatus(pack), TreskScripts::Audio::Preview::PreviewStatus::Stopped);
  EXPECT_TRUE(Node("RecordsTabView") && Node("RecordsTabView")->ActiveInHierarchy());
  // Searched with FindDeep because Node would not return a view that is switched off.
  EXPECT_FALSE(screens->catalogue->GetNode().FindDeep("CatalogueTabView")->ActiveSelf());
  EXPECT_EQ(screens->bar->GetActiveTab(), Tab::Records);
  // The selected tab's button takes no touches, which is why the second tap on it further down
  // changes nothing.
  EXPECT_FALSE(screens->bar->_tabRecords->interactable());
  EXPECT_TRUE(screens->bar->_tabCatalogue->interactable());
  EXPECT_TRUE(screens->catalogue->_asymSafeArea->TopEnabled());
  EXPECT_TRUE(Find("RecordsTabContent"));
  // Changing tab also puts the pack list away, in case it was open over the catalogue.
  EXPECT_EQ(screens->Count("HideSamplePackListScreen"), 1u);
  EXPECT_EQ(AnalyticsCount("user_tapbar_clicked"), tapbarEvents + 1);
  Tap("RecordsTab");  // the selected tab does not report again
  EXPECT_EQ(screens->Count("HideSamplePackListScreen"), 1u);
  EXPECT_EQ(AnalyticsCount("user_tapbar_clicked"), tapbarEvents + 1);

  Tap("SettingsTab");
  ASSERT_TRUE(Find("\"" + GorrinScripts::SettingsScreen::VersionLine() + "\""));
  EXPECT_EQ(GorrinScripts::SettingsScreen::VersionLine(), "V 1.0.0");
  Tap("TermsRow");
  Tap("PrivacyRow");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]);
  // The same pages as the onboarding's links.
  EXPECT_EQ(opened[0], TreskScripts::Common::TextMeshProLinkClickHandler::AddressOf("link1"));
  EXPECT_EQ(opened[1], TreskScripts::Common::TextMeshProLinkClickHandler::AddressOf("link3"));
  Tap("CatalogueTab");
  // The top safe area is on for the records tab and off for the catalogue.
  EXPECT_FALSE(screens->catalogue->_asymSafeArea->TopEnabled());
  EXPECT_TRUE(Node("CatalogueTabView")->ActiveInHierarchy());
  // Three changes of tab since the count was taken: records, settings and catalogue. The repeated
  // tap on records is not among them.
  EXPECT_EQ(AnalyticsCount("user_tapbar_clicked"), tapbarEvents + 3);
  // A value that names no tab is refused with an exception and not quietly ignored.
  EXPECT_THROW(screens->catalogue->SelectTab(static_cast<Tab>(7)), std::out_of_range);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

// A screen ratio with the title size and row height expected after it is applied.
struct RatioCase {
  QUV::Kit::BaseKit::ScreenRatio ratio;
  float titleSize, rowHeight;
};

TEST_F(CatalogueNavigation, SettingsLayoutFollowsTheScreenRatio) {
  OpenCatalogue();
  Tap("SettingsTab");
  auto* settings = Node("SettingsTabView")->GetComponent<GorrinScripts::SettingsScreen::SettingsScreen>();
  float templateRow = 160;
  const RatioCase cases[] = {{QUV::Kit::BaseKit::ScreenRatio::ratio_4_3, 84, 342},
                             {QUV::Kit::BaseKit::ScreenRatio::ratio_16_9, 47, 171},
                             {QUV::Kit::BaseKit::ScreenRatio::ratio_18_9, 42, 171},  // keeps what the last layout gave
                             {static_cast<QUV::Kit::BaseKit::ScreenRatio>(9), 42, 171}};
  // Checked before any ratio is applied by hand: the row still has the template's height, so the
  // values below come from ManageTarget.
  EXPECT_EQ(settings->_termsRectTransform->sizeDelta().y, templateRow);
  // The order of the cases matters. 18:9 sets the title to 42 but not the row height, so 171 is
  // what 16:9 left; straight after 4:3 it would be 342. The unknown ratio changes neither.
  for (const auto& c : cases) {
    settings->ManageTarget(c.ratio);
    EXPECT_EQ(settings->_mainTitle->style().size, c.titleSize);
    EXPECT_EQ(settings->_termsRectTransform->sizeDelta().y, c.rowHeight);
    // The policy row hangs directly below the terms row, so its offset is the row height
    // downwards: -342 for a height of 342.
    EXPECT_EQ(settings->_policyRectTransform->anchoredPosition().y, -c.rowHeight);
  }
}

TEST_F(CatalogueNavigation, AVerticalDragOnARowScrollsTheListAndAHorizontalOneTheRow) {
  OpenCatalogue();
  // The row of every pack, at the bottom of the list, is wider than the screen.
  auto& row = *TabPresenter().HorizontalRows().back();
  auto* list = Node("CatalogueList")->Find("Content");
  // The furthest offset is the content's height less that of the window onto it: 2000 of content
  // seen through 800 would give 1200.
  float bottom = list->Rect().sizeDelta().y - Node("CatalogueList")->Rect().rect().height;
  list->Rect().SetAnchoredPosition({0, bottom});
  Frames(30);
  ASSERT_TRUE(row.View());
  host::Vec2 at = CentreOf(Strip(row).GetNode());
  // Both offsets are noted, since each drag must move the one and leave the other.
  float rowBefore = Strip(row).content()->anchoredPosition().x, listBefore = ListScroll();
  // A slight slant of 8 pixels against 120, as a finger would make it; the main direction decides
  // who gets the drag.
  Drag(at, {at.x - 120, at.y + 8});
  Frames(60);
  EXPECT_LT(Strip(row).content()->anchoredPosition().x, rowBefore - 20);
  EXPECT_NEAR(ListScroll(), listBefore, 1);

  // Read again, as the first drag has moved the strip.
  rowBefore = Strip(row).content()->anchoredPosition().x;
  Drag(at, {at.x + 8, at.y + 200});
  Frames(60);
  EXPECT_LT(ListScroll(), listBefore - 100);
  // The list may have carried the row out of sight, and its view back to the pool; then there is
  // no strip to compare.
  if (row.View()) EXPECT_EQ(Strip(row).content()->anchoredPosition().x, rowBefore);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueNavigation, ARowKeepsItsPlaceWhenItsViewIsLentAway) {
  OpenCatalogue();
  // The row of every pack, at the end of the list, is long enough to scroll.
  auto* list = Node("CatalogueList")->Find("Content");
  float end = list->Rect().sizeDelta().y;
  list->Rect().SetAnchoredPosition({0, end});
  Frames(30);
  auto& row = *TabPresenter().HorizontalRows().back();
  ASSERT_TRUE(row.View());
  // Set directly and not by a drag, so the place is exactly -300 and no momentum moves it on.
  Strip(row).content()->SetAnchoredPosition({-300, 0});
  Frames(2);
  // Back to the top and down again: the row's view goes back to the pool and a binding takes one again.
  list->Rect().SetAnchoredPosition({0, 0});
  Frames(3);
  // Makes sure the view was really given back. Had the row kept it, the offset would be found
  // again without ever having been remembered.
  EXPECT_FALSE(row.View());
  EXPECT_TRUE(row.MemorizedScrollPosition());
  list->Rect().SetAnchoredPosition({0, end});
  Frames(30);
  ASSERT_TRUE(row.View());
  // The view may have served other rows meanwhile, so the offset has to come from the row's own
  // memory.
  EXPECT_FLOAT_EQ(Strip(row).content()->anchoredPosition().x, -300);
}

TEST_F(CatalogueNavigation, CarouselTurnsEveryFiveSecondsAndOnAQuickSwipe) {
  OpenCatalogue();
  auto& banner = Carousel();
  ASSERT_EQ(banner.CurrentItem(), 0);
  // Just over the five seconds, so exactly one turn falls into each of the two runs.
  sim->RunFor(5.1);
  EXPECT_EQ(banner.CurrentItem(), 1);
  sim->RunFor(5.1);
  EXPECT_EQ(banner.CurrentItem(), 0);  // from the last page back to the first

  host::Vec2 at = CentreOf(banner.GetNode());
  float page = banner._scrollRectRect->rect().width;
  // The width of one page in window pixels, from two points converted to the screen. The drags
  // below cover a quarter of it: 125 pixels for a page of 500.
  float k = host::ui::LocalToScreen(banner.Rect(), {page, 0}).x - host::ui::LocalToScreen(banner.Rect(), {0, 0}).x;
  // A quick, short swipe to the left turns one page; a slow one settles back.
  Drag(at, {at.x - 0.25f * k, at.y}, 6);
  Frames(40);
  EXPECT_EQ(banner.CurrentItem(), 1);
  EXPECT_FALSE(banner.Lerping());
  // The same distance the other way, spread over 40 frames instead of 6. It is too short and too
  // slow to turn the page, so page 1 stays.
  Drag(at, {at.x + 0.25f * k, at.y}, 40);
  Frames(40);
  EXPECT_EQ(banner.CurrentItem(), 1);
  // The drag restarted the wait: nothing turns before five seconds have passed since it ended.
  sim->RunFor(4);
  // At sixty frames a second the 40 settling frames and these four seconds make about 4.7 s since
  // the finger was lifted, just short of the next turn.
  EXPECT_EQ(banner.CurrentItem(), 1);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueNavigation, ANewPackWithoutItsBannerPictureStillLeadsTheBannerAndEveryRowShows) {
  auto raw = catalogue->GetSamplePackConfig();
  std::string lead = categories->GetSamplePackIdForCategory(TreskScripts::Catalogue::Texts::NewCategory).front();
  // Takes the banner-sized pictures from the leading pack alone. A cover may have no size, so that
  // is asked before the text is compared.
  for (auto& pack : raw)
    if (pack.id == lead)
      std::erase_if(*pack.coverFilesId, [](const auto& c) { return c.size && c.size->starts_with("banner"); });
  packs->SetConfig(raw);
  // The update phase calls the manager each frame, so it is dropped before the manager is replaced
  // and added again for the new one.
  update.Reset();
  // The manager was given its packs when it was made, so changing the repository is not enough; a
  // new one has to be built from the changed list.
  manager = std::make_unique<TreskScripts::Sample::SampleManagerImpl>(packs->GetAllSamplePack(), lastUsed.get(),
                                                                      played.get(), recordings.get(), executor,
                                                                      events.get(), store.get(), amplitude.get());
  update = sim->host.AddPhase(host::Phase::Update, [this] { manager->Update(); });
  // The services still point to the manager just destroyed, and the catalogue reads them when it
  // opens.
  services.sampleManager = manager.get();
  OpenCatalogue();
  EXPECT_EQ(TabPresenter().HorizontalRows().size(), categories->GetAllCategories().size() + 1);
  // The pack keeps its page even without a picture for it; leaving it out would give 1.
  EXPECT_EQ(Carousel().ItemCount(), 2);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

TEST_F(CatalogueNavigation, ACatalogueWithoutNewContentStillShowsEveryRow) {
  // The category is removed altogether, not just emptied, so a lookup of it finds nothing.
  std::vector<GorrinScripts::RemoteConfig::CategoryRaw> raw;
  for (const auto& c : catalogue->GetCategoryConfig())
    if (c.categoryId != TreskScripts::Catalogue::Texts::NewCategory) raw.push_back(c);
  categories->SetConfig(raw);
  OpenCatalogue();
  // One row for each remaining category and the row of every pack.
  EXPECT_EQ(TabPresenter().HorizontalRows().size(), raw.size() + 1);
  // Without a new pack, the promoted page is the only one left.
  EXPECT_EQ(Carousel().ItemCount(), 1);
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

}  // namespace
