/*
 * Tests the house ads at two levels. The first test calls HouseAds directly under one locale after
 * another and compares the words on its banner and full-screen page. The second goes through
 * MediationSdk in a simulated UI, and follows an interstitial from loading to the tap that closes
 * it and the callback that opens its campaign. Both find nodes by name, so renaming one in the ad
 * pages makes these tests fail.
 */
#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "host/render/Image.h"
#include "host/scene/Scene.h"
#include "host/sdk/ads/HouseAds.h"
#include "host/sdk/ads/MediationSdk.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace host;
namespace HouseAds = host::sdk::ads::HouseAds;

namespace {

std::string TextOf(Node* page, std::string_view name) {
  Node* node = page ? page->FindDeep(name) : nullptr;
  auto* text = node ? node->GetComponent<ui::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// The ad pages speak the device's language where the application ships it, and English elsewhere.
TEST(HouseAds, PagesReadTheDevicesLanguage) {
  struct Case {
    const char* locale;
    const char* mark;
    const char* bannerLine;  // the night-drive pack, whose style is a word of each language
    const char* pageLine;
    const char* earned;
  };
  // Locales come with either separator, as in de-DE and fr_FR. Portuguese and the empty locale
  // take the English fallback.
  const Case cases[] = {
      {"de-DE", "Eigenwerbung", "Midnight Drive \u00b7 Nachtfahrt mit 100 BPM",
       "Nachtfahrt mit 100 BPM. Gratis im Katalog.", "Belohnung erhalten. Schlie\u00dfe die Werbung, wann du willst."},
      {"fr_FR", "Pub maison", "Midnight Drive \u00b7 Route de nuit \u00e0 100 BPM",
       "Route de nuit \u00e0 100 BPM. Gratuit dans le catalogue.",
       "R\u00e9compense obtenue. Fermez la pub quand vous voulez."},
      {"es-ES", "Anuncio propio", "Midnight Drive \u00b7 Ruta nocturna a 100 BPM",
       "Ruta nocturna a 100 BPM. Gratis en el cat\u00e1logo.",
       "Recompensa obtenida. Cierra el anuncio cuando quieras."},
      {"en-US", "House ad", "Midnight Drive \u00b7 Night drive at 100 BPM",
       "Night drive at 100 BPM. Free in the catalogue.", "Reward earned. Close the ad whenever you like."},
      {"pt-BR", "House ad", "Midnight Drive \u00b7 Night drive at 100 BPM",
       "Night drive at 100 BPM. Free in the catalogue.", "Reward earned. Close the ad whenever you like."},
      {"", "House ad", "Midnight Drive \u00b7 Night drive at 100 BPM", "Night drive at 100 BPM. Free in the catalogue.",
       "Reward earned. Close the ad whenever you like."},
  };
  for (const Case& c : cases) {
    // A new host for each locale, so that no scene or page in the previous language is left to be
    // found.
    Host host(std::make_unique<SimulatedClock>());
    device::DeviceInfo info;
    info.locale = c.locale;
    // Has to come before the pages are built: their texts are read straight afterwards, with no
    // frame run in between.
    device::DeviceInfo::Install(info);
    auto& scenes = SceneManager::Get();
    scenes.Register("Stage", [](Scene& scene) { scene.AddRoot("Stage"); });
    scenes.LoadNow("Stage");
    const int nightDrive = 5;
    Node* banner = HouseAds::ShowBanner(nightDrive, sdk::ads::BannerPosition::BottomCenter, {});
    EXPECT_EQ(TextOf(banner, "AdBannerMark"), c.mark) << c.locale;
    EXPECT_EQ(TextOf(banner, "AdBannerText"), c.bannerLine) << c.locale;
    Node* page = HouseAds::ShowFullscreen(nightDrive, true, [] {});
    EXPECT_EQ(TextOf(page, "AdKind"), c.mark) << c.locale;
    EXPECT_EQ(TextOf(page, "AdLine"), c.pageLine) << c.locale;
    // Changes the countdown text on the page already showing, so the same node is read again
    // below.
    HouseAds::MarkRewarded(page);
    EXPECT_EQ(TextOf(page, "AdCountdown"), c.earned) << c.locale;
  }
}

// The application's campaigns take turns; an ad's button closes it and then opens its campaign, once the
// close has been told; closing by the cross opens nothing.
TEST(HouseAds, ACampaignsButtonClosesTheAdAndThenOpensIt) {
  rondix::test::UiSim sim;
  auto& sdk = sdk::ads::MediationSdk::Get();
  sdk.SetSdkKey("key");
  sdk.InitializeSdk({});
  // Initialisation is given some frames to finish; loading an ad makes sense only after the check
  // below.
  sim.Frames(30);
  ASSERT_TRUE(sdk.IsInitialized());
  std::atomic<int> hidden = 0;
  sdk::ads::AdListener counting;
  counting.hidden = [&](const std::string&, const sdk::ads::AdInfo&) { ++hidden; };
  auto listener = sdk.AddListener(sdk::ads::AdFormat::Interstitial, counting);
  const uint32_t violet = 0xFF8040C0;
  // One pixel will do, because the cover is only compared and never looked at. Both campaigns
  // share it, so it is the title that tells them apart.
  auto cover = render::Image::FromPixels(1, 1, std::span(&violet, 1));
  std::vector<std::pair<std::string, int>> opened;  // which, and how many closes had been told by then
  // The callback notes the counter as it stands when it runs: for the first ad, 1 means the close
  // had been told by then and 0 that it had not.
  sdk.SetHouseCampaigns({{"velvet_house", "Velvet Hour", 124, cover}, {"iron_techno", "Iron Works", 132, cover}},
                        [&](const std::string& id) { opened.emplace_back(id, hidden.load()); });

  // Loads and shows one interstitial and returns its page, or null if none came up. The page is
  // looked for in the scene of nodes that survive loading, which may not exist, hence the check.
  auto show = [&]() -> Node* {
    sdk.LoadInterstitial("unit");
    sim.Frames(90);
    sdk.ShowInterstitial("unit");
    sim.Frame();
    Scene* kept = sim.scenes.Find("DontDestroyOnLoad");
    return kept ? kept->FindRoot("AdInterstitial") : nullptr;
  };
  Node* page = show();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page, "AdTitle"), "Velvet Hour");
  EXPECT_EQ(TextOf(page, "AdLine"), "124 BPM. Free in the catalogue.");
  EXPECT_EQ(page->FindDeep("AdCover")->GetComponent<ui::Image>()->sprite(), cover);
  EXPECT_EQ(TextOf(page->FindDeep("AdAction"), "Label"), "Open the pack");
  sim.Tap(rondix::test::UiSim::At(*page->FindDeep("AdAction")));
  // The ad is down as soon as the tap returns, while the campaign's callback is given ten more
  // frames to arrive.
  EXPECT_FALSE(sdk.FullscreenAdShowing());
  sim.Frames(10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "velvet_house");
  EXPECT_EQ(opened[0].second, 1) << "the campaign opened before the close was told";

  page = show();
  ASSERT_NE(page, nullptr);
  // The second showing must bring the second campaign of the list.
  EXPECT_EQ(TextOf(page, "AdTitle"), "Iron Works");
  sim.Tap(rondix::test::UiSim::At(*page->FindDeep("AdClose")));
  sim.Frames(20);
  // Both closes are counted, but opened still holds just the entry made by the button.
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
