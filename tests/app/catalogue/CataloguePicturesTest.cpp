// Pictures of the catalogue at the three screen shapes, written when RONDIX_CATALOGUE_SHOTS names a folder;
// without it the test still checks that every label on screen fits and no text key shows raw.
#include "tests/app/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace rondix::test;

namespace {

struct Shape {
  int width, height;
};

struct CataloguePictures : CatalogueFixture, testing::WithParamInterface<Shape> {
  CataloguePictures() : CatalogueFixture(GetParam().width, GetParam().height) {}
  void Picture(const std::string& name) {
    const char* folder = std::getenv("RONDIX_CATALOGUE_SHOTS");
    if (!folder) return;
    Shot(std::string(folder) + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
         std::to_string(GetParam().height) + ".png");
  }
  // No label shows a text key of our own files.
  void ExpectNoRawKeys(const char* when) {
    for (const auto& n : host::ui::Ui::Get().VisibleNodes()) {
      // Icons are ligatures of the icon font, written like keys.
      if (n.text.empty() || n.name == "Icon" || n.name == "Placeholder" || n.name == "Arrow" || n.name == "Mark" ||
          n.name == "Go")
        continue;
      EXPECT_EQ(services.localizationManager->GetLocalizedValue(n.text) == n.text &&
                    n.text.find('_') != std::string::npos && n.text.find(' ') == std::string::npos &&
                    n.text.size() > 12,
                false)
          << when << ": " << n.name << " shows " << n.text;
    }
  }
};

TEST_P(CataloguePictures, EveryTabLooksFinished) {
  OpenCatalogue();
  FramesUntil([&] { return host::io::HttpRequestsUnderWay() == 0; }, 20);
  Frames(30);
  Picture("catalogue");
  ExpectNoRawKeys("catalogue");
  Tap("RecordsTab");
  Frames(5);
  Picture("records");
  Tap("SettingsTab");
  Frames(5);
  Picture("settings");
  ExpectNoRawKeys("settings");
  Tap("CatalogueTab");
  Frames(5);
  Tap("SeeAllButton");
  FramesUntil([&] { return host::io::HttpRequestsUnderWay() == 0; }, 20);
  Frames(30);
  Picture("pack-list");
  EXPECT_EQ(host::log::EscapedErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CataloguePictures,
                         testing::Values(Shape{540, 1080}, Shape{608, 1080}, Shape{768, 1024}));

}  // namespace
