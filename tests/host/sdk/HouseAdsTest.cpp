#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "host/scene/Scene.h"
#include "host/sdk/ads/HouseAds.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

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
    Host host(std::make_unique<SimulatedClock>());
    device::DeviceInfo info;
    info.locale = c.locale;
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
    HouseAds::MarkRewarded(page);
    EXPECT_EQ(TextOf(page, "AdCountdown"), c.earned) << c.locale;
  }
}

}  // namespace
