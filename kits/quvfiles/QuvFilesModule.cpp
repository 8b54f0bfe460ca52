#include "kits/quvfiles/QuvFilesModule.h"

#include "host/core/Host.h"

namespace Quv::Kit::QuvFiles {
namespace {

struct ModuleSlot {
  std::shared_ptr<QuvFilesManager> _quvFilesManager;
  std::shared_ptr<QuvFilesStorage> _storage;
};

}  // namespace

void QuvFilesModule::Initialise(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::string remoteUrlBase,
                                std::string xAppKeyBackend, std::string xAppKey, std::string xDeviceType,
                                std::string xAppVersion, std::string xOsVersion, QuvFilesRootDataPath rootDataPath) {
  auto downloader =
      std::make_shared<QuvFilesDownloaderImpl>(asyncJobExecutor, std::move(xAppKeyBackend), std::move(xAppKey),
                                               std::move(xDeviceType), std::move(xAppVersion), std::move(xOsVersion));
  auto pathManager = std::make_shared<QuvFilesPathManager>(rootDataPath);
  auto storage = std::make_shared<QuvFilesStorage>(pathManager);
  auto manager = std::make_shared<QuvFilesManager>(downloader, storage, std::move(remoteUrlBase));
  auto& slot = host::Host::Current().Slot<ModuleSlot>();
  slot._storage = std::move(storage);
  slot._quvFilesManager = std::move(manager);
}

IQuvFilesManager* QuvFilesModule::GetQuvFilesManager() {
  return host::Host::Current().Slot<ModuleSlot>()._quvFilesManager.get();
}

}  // namespace Quv::Kit::QuvFiles
