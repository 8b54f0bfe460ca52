// The loading sequence's catalogue file id over the real application graph and the local services: kept from
// launch to launch of one version, asked for again after an update.
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/root/graph/ApplicationGraphBuilder.h"
#include "app/root/loading/AppLoadingPresenter.h"
#include "app/shell/ApplicationGraph.h"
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
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using GorrinScripts::Launch::AppLoadingPresenter;
using GorrinScripts::Launch::AppLoadingServices;
using TreskScripts::ApplicationPackage::ApplicationGraph;

// The application graph over `home`, on a host of its own, as one launch of the application builds it.
struct Launch {
  rondix::test::SimulatedHost sim;
  Launch(const std::filesystem::path& home, const std::string& origin) {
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
    graph.origins = QUV::Kit::BaseKit::Network::ServiceOrigins::Single(origin);
    launch.SetActive(true);
    EXPECT_TRUE(sim.RunUntil([] { return ApplicationGraph::Initialized(); }));
  }
  // The catalogue and default-pack steps of the sequence; the samples file of the default pack after them.
  std::string CatalogueAndDefaultPack(const GorrinScripts::LocalContent::LocalContentAsset& embedded) {
    AppLoadingPresenter presenter(AppLoadingServices::FromApplicationGraph(), embedded, "1.0");
    presenter.LoadLocalContent();
    std::optional<bool> done;
    presenter.ResolveRemoteConfig(
        [&] { presenter.LoadDefaultSamplePackIfNeeded([&](bool success) { done = success; }); });
    EXPECT_TRUE(sim.RunUntil([&done] { return done.has_value(); }));
    auto pack = ApplicationGraph::GetSamplePackRepository()->GetSamplePackForId("city_trap");
    EXPECT_TRUE(pack);
    return pack ? pack->PackFilesIdContainer().GetSamplesFileId() : "";
  }
};

TEST(LoadingSequence, TheCatalogueIdIsKeptWithinAVersionAndAskedForAgainAfterAnUpdate) {
  rondix::test::TempDir home;
  const auto embedded = GorrinScripts::LocalContent::LocalContentAsset::Load(RONDIX_CONTENT_DIR "/embedded");
  std::filesystem::create_directories(home / "content/files");
  host::io::WriteFileAtomic(home / "content/files/catalogue-from-server", embedded.LocalConfig);
  host::io::WriteFileAtomic(home / "content/remote-config.json", R"({"catalog_file_id": "catalogue-from-server"})");
  auto server = rondix::services::StartInProcess(home / "content");
  Launch launch(home.Path(), server->Origin());
  ASSERT_TRUE(ApplicationGraph::Initialized());
  auto& sim = launch.sim;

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

TEST(LoadingSequence, ADefaultPackThatCannotBeFetchedOpensTheEmbeddedOneAndALaterStartTriesAgain) {
  rondix::test::TempDir home;
  const auto embedded = GorrinScripts::LocalContent::LocalContentAsset::Load(RONDIX_CONTENT_DIR "/embedded");
  // The server's catalogue names a default pack whose archive it does not have.
  auto catalogue = nlohmann::json::parse(embedded.LocalConfig);
  std::string embeddedFileId;
  for (auto& pack : catalogue["packs"])
    if (pack["id"] == "city_trap") {
      embeddedFileId = pack["opus_file_quv_id"];
      pack["opus_file_quv_id"] = pack["mp3_file_quv_id"] = "city-trap-remastered";
      pack["embedded"] = false;
    }
  ASSERT_FALSE(embeddedFileId.empty());
  std::filesystem::create_directories(home / "content/files");
  host::io::WriteFileAtomic(home / "content/files/catalogue-from-server", catalogue.dump());
  host::io::WriteFileAtomic(home / "content/remote-config.json", R"({"catalog_file_id": "catalogue-from-server"})");
  auto server = rondix::services::StartInProcess(home / "content");
  {
    Launch first(home.Path(), server->Origin());
    EXPECT_EQ(first.CatalogueAndDefaultPack(embedded), embeddedFileId);
    EXPECT_EQ(ApplicationGraph::GetCatalogConfigManager()->GetSamplePackConfig().size(),
              nlohmann::json::parse(embedded.LocalConfig)["packs"].size());
    EXPECT_TRUE(ApplicationGraph::GetQUVDistantSamplePackManager()->IsStoredLocally(embeddedFileId))
        << "the pads open on a pack they can play";
  }
  // The server has the archive now: the next start holds the server's catalogue again and fetches it.
  for (const auto& zip : embedded.LocalZips)
    if (zip.name == embeddedFileId) std::filesystem::copy_file(zip.file, home / "content/files/city-trap-remastered");
  Launch second(home.Path(), server->Origin());
  EXPECT_EQ(second.CatalogueAndDefaultPack(embedded), "city-trap-remastered");
  EXPECT_TRUE(ApplicationGraph::GetQUVDistantSamplePackManager()->IsStoredLocally("city-trap-remastered"));
}
