// The loading sequence's catalogue file id over the real application graph and the local services: kept from
// launch to launch of one version, asked for again after an update.
#include "app/shell/ApplicationGraph.h"
#include "app/shell/graph/ApplicationGraphBuilder.h"
#include "app/shell/loading/AppLoadingPresenter.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Preferences.h"
#include "host/scene/Node.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "services/Server.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GorrinScripts::Launch::AppLoadingPresenter;
using GorrinScripts::Launch::AppLoadingServices;
using TreskScripts::ApplicationPackage::ApplicationGraph;

TEST(LoadingSequence, TheCatalogueIdIsKeptWithinAVersionAndAskedForAgainAfterAnUpdate) {
  rondix::test::TempDir home;
  const auto embedded = GorrinScripts::LocalContent::LocalContentAsset::Load(RONDIX_CONTENT_DIR "/embedded");
  std::filesystem::create_directories(home / "content/files");
  host::io::WriteFileAtomic(home / "content/files/catalogue-from-server", embedded.LocalConfig);
  host::io::WriteFileAtomic(home / "content/remote-config.json", R"({"catalog_file_id": "catalogue-from-server"})");
  auto server = rondix::services::StartInProcess(home / "content");
  rondix::test::SimulatedHost sim;
  host::io::SetFolders({home / "data", home / "cache", home / "assets"});
  host::device::DeviceInfo facts;
  facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
  host::device::DeviceInfo::Install(facts);
  host::Node& launch = sim.scene->AddRoot("ApplicationGraph");
  launch.SetActive(false);
  auto& graph = launch.AddComponent<TreskScripts::ApplicationPackage::ApplicationGraphBuilder>();
  graph.internalAsyncJobExecutorBehaviour =
      &launch.AddChild("AsyncJobExecutor").AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  host::Node& screens = launch.AddChild("DynamicScreensKit");
  screens.SetActive(false);
  graph.dsKitFacade = &screens.AddComponent<QUV::Kit::DynamicScreens::DynamicScreensKitFacade>();
  graph.origins = QUV::Kit::BaseKit::Network::ServiceOrigins::Single(server->Origin());
  launch.SetActive(true);
  ASSERT_TRUE(sim.RunUntil([] { return ApplicationGraph::Initialized(); }));

  auto resolve = [&](const char* version) {
    AppLoadingPresenter presenter(AppLoadingServices::FromApplicationGraph(), embedded, version);
    presenter.LoadLocalContent();
    bool done = false;
    presenter.ResolveRemoteConfig([&done] { done = true; });
    EXPECT_TRUE(sim.RunUntil([&done] { return done; }));
    auto value = ApplicationGraph::GetRemoteConfigResolver()->GetResolvedValue(AppLoadingPresenter::CatalogFileIdKey);
    return value ? value->value : std::string("none");
  };
  auto marker = [] {
    return host::io::Preferences::Shared().GetString(AppLoadingPresenter::LastVersionDownloadedConfig);
  };

  EXPECT_EQ(resolve("1.0"), "catalogue-from-server");
  EXPECT_EQ(marker(), "1.0");
  // Without the services, the same version keeps the id it was given within the cache period...
  server.reset();
  EXPECT_EQ(resolve("1.0"), "catalogue-from-server");
  // ...while an update drops it, falls back to the embedded catalogue and leaves the marker as it was.
  EXPECT_EQ(resolve("2.0"), embedded.LocalConfigId);
  EXPECT_EQ(marker(), "1.0");
}

}  // namespace
