#pragma once
// The sample manager as the pad scene builds it, over the real local services serving the built content, the
// real pack store, audio engine, history files, recordings store and analytics, on the simulated clock. Each
// frame renders 800 audio frames, as rondix-drive does, so the recorder captures what is played. Restart()
// keeps the folders and drops everything in memory.
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "app/packs/catalogue/LocalContentAsset.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/packs/history/LastUsedSamplePackStorage.h"
#include "app/packs/history/SamplePacksIdsPlayedStorage.h"
#include "app/packs/sample/SampleManagerImpl.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Preferences.h"
#include "host/sdk/ProductAnalytics.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/event-kit/EventSender.h"
#include "kits/quvfiles/QuvFilesModule.h"
#include "services/Server.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace rondix::test {

inline const std::filesystem::path BuiltContent = RONDIX_CONTENT_DIR;

struct SampleManagerFixture : testing::Test {
  TempDir home;
  std::unique_ptr<rondix::services::Server> server = rondix::services::StartInProcess(BuiltContent);
  std::optional<SimulatedHost> sim;
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<QUV::Kit::EventKit::EventSender> sender;
  std::unique_ptr<TreskScripts::Event::EventManagerImpl> events;
  std::unique_ptr<TreskScripts::Event::AmplitudeSenderImpl> amplitude;
  std::unique_ptr<TreskScripts::QUVFiles::DistantSamplePackContentImpl> store;
  std::unique_ptr<GorrinScripts::CatalogueConfigManagerImpl> catalogue;
  std::unique_ptr<GorrinScripts::SamplePackRepositoryImpl> packs;
  std::unique_ptr<TreskScripts::Sample::LastUsedSamplePackStorageImpl> lastUsed;
  std::unique_ptr<TreskScripts::Sample::SamplePacksIdsPlayedStoreImpl> played;
  std::unique_ptr<TreskScripts::Performance::FilePerformanceStorage> performanceStorage;
  std::unique_ptr<TreskScripts::Performance::PerformanceRepositoryImpl> recordings;
  std::unique_ptr<TreskScripts::Sample::SampleManagerImpl> manager;
  host::Subscription update;
  std::vector<float> audio;

  SampleManagerFixture() { Start(); }
  ~SampleManagerFixture() override { Stop(); }

  // The embedded packs' archives are unpacked as the loading sequence does, unless told otherwise.
  void Start(bool unpackEmbedded = true) {
    sim.emplace();
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    executor = &sim->anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
    sender = std::make_unique<QUV::Kit::EventKit::EventSender>(sim->anchor, devices.get());
    sender->Initialize(installation.get(), true, true, "dev-key", server->Origin() + "/ev", "k", "");
    events = std::make_unique<TreskScripts::Event::EventManagerImpl>(sender.get());
    amplitude = std::make_unique<TreskScripts::Event::AmplitudeSenderImpl>();
    amplitude->SetSdkReference(&Analytics());
    Quv::Kit::QuvFiles::QuvFilesModule::Initialise(executor, server->Origin() + "/", "app-id", "app-token", "android",
                                                   "2.0.0", "34",
                                                   Quv::Kit::QuvFiles::QuvFilesRootDataPath::TemporaryCachePath);
    store = std::make_unique<TreskScripts::QUVFiles::DistantSamplePackContentImpl>(
        Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager());
    auto embedded = GorrinScripts::LocalContent::LocalContentAsset::Load(BuiltContent / "embedded");
    if (unpackEmbedded) store->AddLocalSamplePack(embedded.LocalZips);
    catalogue = std::make_unique<GorrinScripts::CatalogueConfigManagerImpl>(
        Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager(), "2.0.0");
    catalogue->SetLocalConfig(embedded.LocalConfig, embedded.LocalConfigId);
    packs = std::make_unique<GorrinScripts::SamplePackRepositoryImpl>(devices.get());
    packs->SetConfig(catalogue->GetSamplePackConfig());
    lastUsed = std::make_unique<TreskScripts::Sample::LastUsedSamplePackStorageImpl>();
    played = std::make_unique<TreskScripts::Sample::SamplePacksIdsPlayedStoreImpl>();
    performanceStorage = std::make_unique<TreskScripts::Performance::FilePerformanceStorage>(devices.get());
    recordings = std::make_unique<TreskScripts::Performance::PerformanceRepositoryImpl>(
        performanceStorage.get(), QUV::Kit::BaseKit::Devices::DeviceTarget::Android);
    manager = std::make_unique<TreskScripts::Sample::SampleManagerImpl>(packs->GetAllSamplePack(), lastUsed.get(),
                                                                        played.get(), recordings.get(), executor,
                                                                        events.get(), store.get(), amplitude.get());
    update = sim->host.AddPhase(host::Phase::Update, [this] { manager->Update(); });
  }
  void Stop() {
    update.Reset();
    manager.reset();
    recordings.reset();
    sender.reset();
    sim.reset();
  }
  void Restart(bool unpackEmbedded = true) {
    Stop();
    Start(unpackEmbedded);
  }

  host::sdk::ProductAnalytics& Analytics() { return host::sdk::ProductAnalytics::Instance("sampler"); }
  size_t AnalyticsCount(const std::string& name) {
    size_t n = 0;
    for (const auto& r : Analytics().Records()) n += r.name == name;
    return n;
  }
  Gorrin::GorrinSamplePackPtr Pack(const std::string& id) { return manager->GetSamplePack(id); }
  std::string SamplesFileId(const std::string& id) { return Pack(id)->PackFilesIdContainer().GetSamplesFileId(); }

  void Frame() {
    sim->Frame();
    size_t base = audio.size();
    audio.resize(base + 2 * 800);
    sim->host.RenderAudio(audio.data() + base, 800);
    if (audio.size() > (size_t{1} << 22)) audio.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Requests and encodings end in real time; frames go on meanwhile, never faster than an answer on its way.
  bool FramesUntil(const std::function<bool()>& condition, double realSeconds = 30) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (host::io::HttpRequestsUnderWay() > 0) host::io::WaitForHttpResult(1.0 / 60);
      Frame();
      std::this_thread::yield();
    }
    return true;
  }
  // Selects a pack and runs frames until its loading callback; the answer, none when it never came.
  std::optional<bool> Select(const std::string& id, TreskScripts::Common::ScreenNavigationEnum origin =
                                                        TreskScripts::Common::ScreenNavigationEnum::CatalogueScreen) {
    auto answer = std::make_shared<std::optional<bool>>();
    manager->SetCurrentSamplePackId(id, origin, [answer](bool ok) { *answer = ok; });
    FramesUntil([&] { return answer->has_value(); });
    return *answer;
  }
};

}  // namespace rondix::test
