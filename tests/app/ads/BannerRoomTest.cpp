// A screen makes room for the bottom banner from the moment it is asked for until it goes, and no banner shows
// during a server-driven flow.
#include "app/ads/AdsBannerUiResizer.h"
#include "app/ads/AdsBridges.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"
#include "tests/app/ads/AdsWorld.h"

#include <algorithm>
#include <vector>

using namespace TreskScripts::Ads;
using rondix::test::AdsWorld;

namespace {

struct BannerRoom : testing::Test, AdsWorld {
  host::Node* panel = nullptr;
  host::Node* header = nullptr;
  AdsBannerUiResizer* resizer = nullptr;

  // A screen's safe-area panel with a header the strip hangs under.
  void AddScreen(bool drawBackground = true, bool keepPlace = false) {
    auto root = std::make_unique<host::Node>("Screen");
    root->SetActive(false);
    root->AddComponent<host::ui::Canvas>();
    auto& scaler = root->AddComponent<host::ui::CanvasScaler>();
    panel = &root->AddChild("SafeArea");
    panel->Rect().SetAnchors({0, 0}, {1, 1});
    panel->AddComponent<QUV::Kit::UiKit::SafeArea::SafeAreaContainer>().SetCanvasScaler(&scaler);
    header = &panel->AddChild("Header");
    resizer = &panel->AddComponent<AdsBannerUiResizer>();
    resizer->_drawBannerBackground = drawBackground;
    resizer->_keepPlace = keepPlace;
    resizer->_bannerBackgroundContainer = drawBackground ? header : nullptr;
    sim->scene->AddRoot(std::move(root)).SetActive(true);
    sim->Frame();
  }
  float Reserved() const { return panel->Rect().offsetMin().y; }
  bool BannerOnScreen() { return Sdk().BannerShowing(AdsConstant::AndroidBannerAdUnit); }
};

TEST_F(BannerRoom, TheScreenMakesRoomWhileTheBannerIsAskedForAndKeepsItThroughAFlow) {
  Ready();
  AddScreen();
  EXPECT_FLOAT_EQ(Reserved(), 0);
  Depreciated::BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  ASSERT_TRUE(RunUntil([&] { return BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  host::Node* strip = header->Find("BannerBackground");
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(strip->Rect().sizeDelta().y, AdsBannerUiResizer::DefaultBannerHeight);

  // A flow takes the banner away for a while; the screen under it keeps the place for its return.
  flow.Set(true);
  ASSERT_TRUE(RunUntil([&] { return !BannerOnScreen(); }));
  EXPECT_FALSE(strategy->CanDisplayBanner());
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  banner.Show();  // a screen asking during the flow changes nothing
  RunFor(1);
  EXPECT_FALSE(BannerOnScreen());

  flow.Set(false);
  ASSERT_TRUE(RunUntil([&] { return BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  // The strip is made once and kept.
  EXPECT_EQ(header->Find("BannerBackground"), strip);
  EXPECT_EQ(header->ChildCount(), 1u);

  banner.Hide();
  ASSERT_TRUE(RunUntil([&] { return !BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), 0);
  // A flow that ends while the screens no longer want the banner leaves it away.
  flow.Set(true);
  flow.Set(false);
  RunFor(1);
  EXPECT_FALSE(BannerOnScreen());
  EXPECT_FLOAT_EQ(Reserved(), 0);

  // A screen that asks under a flow, as the pads do under the introduction, has the place before the banner.
  flow.Set(true);
  banner.Show();
  sim->Frame();
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  flow.Set(false);
  ASSERT_TRUE(RunUntil([&] { return BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
}

// A screen that asks for the banner before the ads are ready keeps its place from the request on, so that
// nothing on it moves when the banner arrives; a wish taken back before then gives the place back.
TEST_F(BannerRoom, TheBannersPlaceIsKeptFromTheRequestNotFromItsArrival) {
  AddScreen(false);
  Depreciated::BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  sim->Frame();
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight) << "kept while the ads start";
  banner.Hide();
  sim->Frame();
  EXPECT_FLOAT_EQ(Reserved(), 0);

  banner.Show();
  sim->Frame();
  // Every frame from the request to the banner on screen keeps the same place.
  std::vector<float> reserved;
  auto sample = [&](bool done) {
    reserved.push_back(Reserved());
    return done;
  };
  bool initialised = false;
  manager->Initialize([&] { initialised = true; });
  ASSERT_TRUE(RunUntil([&] { return sample(initialised); }));
  ASSERT_TRUE(ConsentPhase());
  ASSERT_TRUE(RunUntil([&] { return sample(BannerOnScreen()); }));
  sim->Frame();
  sample(true);
  EXPECT_EQ(std::ranges::count(reserved, AdsBannerUiResizer::DefaultBannerHeight), std::ssize(reserved))
      << "the place changed on the way to the banner";
}

// A screen that keeps the place has it before any banner is asked for and while a pop-up over it hides the
// banner, and the same once the banner is there.
TEST_F(BannerRoom, AScreenThatKeepsThePlaceHasItWithOrWithoutTheBanner) {
  Ready();
  AddScreen(false, true);
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  Depreciated::BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  ASSERT_TRUE(RunUntil([&] { return BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
  banner.Hide();
  ASSERT_TRUE(RunUntil([&] { return !BannerOnScreen(); }));
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight);
}

TEST_F(BannerRoom, ATabletKeepsATallerRoomAndAScreenOpenedLaterFindsTheBannerShowing) {
  Launch("en-US", {768, 1024, 160, 0, 0, 768, 1024});
  Ready();
  Depreciated::BannerBridgeToAdsManager banner(manager.get());
  banner.Show();
  ASSERT_TRUE(RunUntil([&] { return BannerOnScreen(); }));
  AddScreen(false);
  EXPECT_FLOAT_EQ(resizer->BannerHeight(), AdsBannerUiResizer::DefaultBannerHeight4_3);
  EXPECT_FLOAT_EQ(Reserved(), AdsBannerUiResizer::DefaultBannerHeight4_3);
  EXPECT_FALSE(header->Find("BannerBackground"));
}

TEST_F(BannerRoom, AStripWithoutItsContainerIsRefusedWhenTheScreenIsMade) {
  rondix::test::ExpectEscapedErrors(1);
  Ready();
  auto root = std::make_unique<host::Node>("Screen");
  root->SetActive(false);
  auto& broken = root->AddComponent<AdsBannerUiResizer>();
  broken._drawBannerBackground = true;
  sim->scene->AddRoot(std::move(root)).SetActive(true);
  sim->Frame();
}

}  // namespace
