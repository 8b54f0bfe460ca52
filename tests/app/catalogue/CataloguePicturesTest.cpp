// Pictures of the catalogue at the three screen shapes, written when RONDIX_CATALOGUE_SHOTS names a folder;
// without it the test still checks that every label on screen fits and no text key shows raw.
#include "tests/app/catalogue/CatalogueFixture.h"

#include "host/ui/Graphic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace rondix::test;

namespace {

struct Shape {
  int width, height;
};

using Rgb = std::array<double, 3>;

Rgb Mean(auto pixelAt, int x0, int y0, int x1, int y1) {
  Rgb sum{};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t p = pixelAt(x, y);
      for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
    }
  double n = std::max(1, (x1 - x0) * (y1 - y0));
  for (double& c : sum) c /= n;
  return sum;
}

// The middle of a square cover, clear of the buttons and marks on its corners.
constexpr double Inner0 = 0.3, Inner1 = 0.6;

// What a cover's middle shows on screen against the same part of its picture: each channel within a few levels,
// so a tint over the picture, a wrong channel order or a lost alpha shows.
void ExpectDrawnAsItsPicture(const host::ui::VisibleNode& shown, const host::ui::Image& image) {
  ASSERT_TRUE(image.sprite()) << shown.name << " shows no picture";
  const auto& picture = *image.sprite();
  host::ui::FrameView f = host::ui::Ui::Get().Frame();
  auto screen = [&](int x, int y) { return f.pixels[static_cast<size_t>(y) * f.stride + x]; };
  auto source = [&](int x, int y) { return picture.RawPixel(x, y); };
  const auto& r = shown.rect;
  Rgb drawn = Mean(screen, r.x + static_cast<int>(r.width * Inner0), r.y + static_cast<int>(r.height * Inner0),
                   r.x + static_cast<int>(r.width * Inner1), r.y + static_cast<int>(r.height * Inner1));
  const int w = picture.Width(), h = picture.Height();
  Rgb wanted = Mean(source, static_cast<int>(w * Inner0), static_cast<int>(h * Inner0), static_cast<int>(w * Inner1),
                    static_cast<int>(h * Inner1));
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c], wanted[c], 6.0) << shown.name << ", channel " << c;
}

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

// Every cover on the catalogue and the current pack's thumbnail in the bar are drawn as bright as their
// pictures are.
TEST_P(CataloguePictures, CoversAreDrawnAsTheirPictures) {
  OpenCatalogue();
  FramesUntil([&] { return host::io::HttpRequestsUnderWay() == 0; }, 20);
  Frames(30);
  int covers = 0;
  for (const auto& n : host::ui::Ui::Get().VisibleNodes()) {
    // Whole covers only: a list's mask cuts those at its edges.
    if (!n.name.starts_with("Pack:") || std::abs(n.rect.width - n.rect.height) > 2) continue;
    host::Node* node = Node(n.name);
    ASSERT_NE(node, nullptr) << n.name;
    ExpectDrawnAsItsPicture(n, *node->GetComponent<host::ui::Image>());
    ++covers;
  }
  EXPECT_GE(covers, 2);
  host::Node* player = Node("PadPlayer");
  ASSERT_NE(player, nullptr);
  host::Node* thumb = player->Find("Cover");
  ASSERT_NE(thumb, nullptr);
  host::Vec2 low = host::ui::LocalToScreen(thumb->Rect(), thumb->Rect().rect().Min());
  host::Vec2 high = host::ui::LocalToScreen(thumb->Rect(), thumb->Rect().rect().Max());
  host::ui::VisibleNode shown{"Cover",
                              "",
                              {static_cast<int>(std::min(low.x, high.x)), static_cast<int>(std::min(low.y, high.y)),
                               static_cast<int>(std::abs(high.x - low.x)), static_cast<int>(std::abs(high.y - low.y))},
                              false};
  ExpectDrawnAsItsPicture(shown, *thumb->GetComponent<host::ui::Image>());
}

INSTANTIATE_TEST_SUITE_P(Shapes, CataloguePictures,
                         testing::Values(Shape{540, 1080}, Shape{608, 1080}, Shape{768, 1024}));

}  // namespace
