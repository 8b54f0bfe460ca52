#pragma once
// The sample manager and what it stands on, wired as the pad scene wires them: the pack store and catalogue of
// the built content served by the local services, the history files, the recordings store and the analytics.
// Shared by the tests and the benchmarks; it knows nothing of a test framework.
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
#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/scene/Node.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/event-kit/EventSender.h"
#include "kits/quvfiles/QuvFilesModule.h"

#include <filesystem>
#include <memory>
#include <string>

namespace rondix::test {

struct SampleManagerWiring {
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

  // Data, cache and assets go under `home`; the services answer at `origin`, the built content is `content`. The
  // embedded packs' archives are unpacked as the loading sequence does, unless told otherwise. The manager is
  // updated every frame of `host`, and its jobs run on `anchor`'s node.
  void Build(host::Host& host, host::Component& anchor, const std::filesystem::path& home, const std::string& origin,
             const std::filesystem::path& content, bool unpackEmbedded = true) {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    executor = &anchor.GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
    sender = std::make_unique<QUV::Kit::EventKit::EventSender>(&anchor, devices.get());
    sender->Initialize(installation.get(), true, true, "dev-key", origin + "/ev", "k", "");
    events = std::make_unique<TreskScripts::Event::EventManagerImpl>(sender.get());
    amplitude = std::make_unique<TreskScripts::Event::AmplitudeSenderImpl>();
    Quv::Kit::QuvFiles::QuvFilesModule::Initialise(executor, origin + "/", "app-id", "app-token", "android", "2.0.0",
                                                   "34", Quv::Kit::QuvFiles::QuvFilesRootDataPath::TemporaryCachePath);
    auto* files = Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager();
    store = std::make_unique<TreskScripts::QUVFiles::DistantSamplePackContentImpl>(files);
    auto embedded = GorrinScripts::LocalContent::LocalContentAsset::Load(content / "embedded");
    if (unpackEmbedded) store->AddLocalSamplePack(embedded.LocalZips);
    catalogue = std::make_unique<GorrinScripts::CatalogueConfigManagerImpl>(files, "2.0.0");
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
    update = host.AddPhase(host::Phase::Update, [this] { manager->Update(); });
  }

  // The manager goes before the stores it saves into and the sender it reports through.
  void Release() {
    update.Reset();
    manager.reset();
    recordings.reset();
    sender.reset();
  }
  // Everything, newest first: for an owner whose folders or services go before this wiring does.
  void Clear() {
    Release();
    performanceStorage.reset(), played.reset(), lastUsed.reset(), packs.reset(), catalogue.reset();
    store.reset(), amplitude.reset(), events.reset(), installation.reset(), devices.reset();
    executor = nullptr;
  }
};

}  // namespace rondix::test
