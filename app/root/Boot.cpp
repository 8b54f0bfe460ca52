#include "app/root/Boot.h"

#include "app/dynamic-screens/GorrinDynamicScreenEmbeddedUiObserver.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"

#include "app/audio/output/AudioOutput.h"
#include "app/packs/catalogue/LocalContentAsset.h"
#include "app/root/graph/ApplicationGraphBuilder.h"
#include "app/root/graph/PadSceneTemplate.h"
#include "app/root/loading/AppLoadingScreen.h"
#include "app/root/loading/AppLoadingTemplate.h"
#include "app/shell/BuildSettings.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/Options.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/network/UrlLibrary.h"
#include "services/ServicesProcess.h"

#include <filesystem>
#include <memory>

namespace rondix {

namespace {

namespace fs = std::filesystem;
using QUV::Kit::BaseKit::Network::ServiceOrigins;

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// What the build made sits beside bin/, so the programs find it from any working folder.
fs::path ContentFolder() { return (ExecutableFolder() / ".." / "content").lexically_normal(); }

// The local services live as long as the host that started them.
struct LocalServices {
  std::unique_ptr<rondix::services::ServicesProcess> process;
};

std::string HostOf(std::string_view origin) {
  auto start = origin.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  auto end = origin.find_first_of(":/", start);
  return std::string(origin.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// The fixed origin is routed to the port of this run, so cached addresses stay valid from run to run.
void StartLocalServices(const fs::path& content) {
  auto program = ExecutableFolder() / "rondix-services";
  try {
    auto& slot = host::Host::Current().Slot<LocalServices>();
    // The services keep their users beside the application's own data, so an installation stays the same
    // user from launch to launch.
    slot.process =
        rondix::services::ServicesProcess::Spawn(program, content, {}, 5, host::io::CurrentFolders().data / "services");
    host::io::SetOriginRoute(HostOf(ServiceOrigins::LocalOrigin), slot.process->Port());
  } catch (const std::exception& e) {
    // The application still starts: every request fails and the embedded content is used.
    host::log::Warn("The local services did not start ({}); going on without them", e.what());
  }
}

void BuildLaunchScene(host::Scene& scene, const host::device::Options& options, const fs::path& content) {
  host::Node& root = scene.AddRoot("ApplicationGraph");
  auto& executor =
      root.AddChild("AsyncJobExecutor").AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  auto& graph = root.AddComponent<TreskScripts::ApplicationPackage::ApplicationGraphBuilder>();
  graph.internalAsyncJobExecutorBehaviour = &executor;
  auto settings = TreskScripts::ApplicationPackage::BuildSettings::Defaults();
  settings.origins = ServiceOrigins::ForRun(options.services);
  TreskScripts::ApplicationPackage::BuildSettings::Install(settings);
  graph.origins = settings.origins;
  auto& screens = root.AddChild("DynamicScreensKit");
  screens.SetActive(false);
  auto& facade = screens.AddComponent<QUV::Kit::DynamicScreens::DynamicScreensKitFacade>();
  facade.assetsGraphSet = true;
  graph.dsKitFacade = &facade;
  graph.dsEmbeddedUiObserver =
      &screens.AddComponent<GorrinScripts::DynamicScreens::GorrinDynamicScreenEmbeddedUiObserver>();
  auto localContent = GorrinScripts::LocalContent::LocalContentAsset::Load(content / "embedded");
  scene.AddRoot(GorrinScripts::Launch::AppLoadingTemplate(std::move(localContent))).SetActive(true);
}

}  // namespace

void Boot(const host::device::Options& options) {
  // The sound output becomes the host's audio source before the audio device opens.
  QUVAudio::AudioOutput::Get();
  const fs::path content = ContentFolder();
  if (!options.services && !options.offline) StartLocalServices(content);
  auto& scenes = host::SceneManager::Get();
  scenes.Register(GorrinScripts::Launch::AppLoadingScreen::LaunchSceneName,
                  [options, content](host::Scene& scene) { BuildLaunchScene(scene, options, content); });
  scenes.Register(GorrinScripts::Launch::AppLoadingScreen::PadSceneName, TreskScripts::PadScene::BuildPadScene);
  scenes.LoadNow(GorrinScripts::Launch::AppLoadingScreen::LaunchSceneName);
}

}  // namespace rondix
