// The driver over the widget gallery, as a person would use it.
#include "host/scene/Scene.h"
#include "tools/drive/Driver.h"
#include "tools/gallery/Gallery.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(GalleryDrive, APanelClosedFromItsOwnButtonIsGoneAndTypedTextIsShown) {
  std::ostringstream out, err;
  rondix::drive::DriveSettings settings;
  settings.boot = [](const host::device::Options&) {
    auto& scenes = host::SceneManager::Get();
    scenes.Register("Gallery", [](host::Scene& scene) { BuildGallery(scene); });
    scenes.LoadNow("Gallery");
  };
  settings.out = &out;
  settings.err = &err;
  const char* script =
      "until TipCard\n"
      "tap DismissButton\n"
      "gone TipCard 1\n"
      "tap NameField\n"
      "type Night drive\n"
      "until \"Night drive\" 0\n"
      "tap DismissButton\n";
  // Status 1 is the wanted result: the last line taps a button that went away with its panel, and
  // the exact error text below proves that nothing earlier failed.
  EXPECT_EQ(rondix::drive::Drive(script, settings), 1);
  // The tap takes two frames, from 800 to 2400, and `gone` adds none, so the panel had closed
  // before the tap was over.
  EXPECT_NE(out.str().find("@800 tap DismissButton\n@2400 gone TipCard 1\n@2400 tap NameField"), std::string::npos)
      << out.str();
  EXPECT_EQ(err.str(), "rondix-drive: line 7: DismissButton is not on screen\n");
}

}  // namespace
