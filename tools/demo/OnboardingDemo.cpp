#include "app/root/onboarding/OnboardingManager.h"
#include "app/root/onboarding/OnboardingTemplate.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/render/Image.h"
#include "host/scene/Scene.h"
#include "host/ui/Tween.h"
#include "tools/demo/DemoSettings.h"
#include "tools/demo/Demos.h"

#include <algorithm>

namespace rondix::demo {

namespace {

// The packs' covers the build made, small ones first; a missing content folder leaves the cells plain.
std::vector<std::shared_ptr<const host::render::Image>> Covers(const std::filesystem::path& files) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(files, error))
    if (entry.is_regular_file() && entry.file_size() < 400'000) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::shared_ptr<const host::render::Image>> covers;
  for (const auto& p : paths) {
    if (covers.size() == 6) break;
    try {
      covers.push_back(host::render::Image::Load(p));
    } catch (const std::exception&) {
      // not a picture: the folder also holds the catalogue and the packs' archives
    }
  }
  return covers;
}

}  // namespace

void BuildOnboardingDemo(host::Scene& scene, const host::device::Options& options) {
  const DemoSettings settings = DemoSettings::From(options);
  GorrinScripts::Onboarding::OnboardingLook look;
  look.covers = Covers(settings.contentFolder / "files");
  look.welcomeSound = settings.testTrack;
  auto [root, manager] = GorrinScripts::Onboarding::OnboardingTemplate(look);
  scene.AddRoot(std::move(root)).SetActive(true);
  host::ui::tween::DelayedCall(0.2, host::Guard(&manager, [&manager] { manager.ShowFirstSlide(); }));
}

}  // namespace rondix::demo
