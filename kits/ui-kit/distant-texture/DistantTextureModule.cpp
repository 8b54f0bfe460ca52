/*
 * Assembles a manager from a new downloader and a new storage, and keeps the application's own
 * instance in a slot of the current host. Initialize and GetDistantTextureManager share that slot,
 * while CreateNewDistantTextureManager does not touch it.
 */
#include "kits/ui-kit/distant-texture/DistantTextureModule.h"

#include "host/core/Host.h"

namespace QUV::Kit::UiKit::DistantTexture {
namespace {
struct ModuleSlot {
  std::unique_ptr<IDistantTextureManager> _distantTextureManager;
};
}  // namespace

std::unique_ptr<IDistantTextureManager> DistantTextureModule::CreateNewDistantTextureManager(
    QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::shared_ptr<IQuvFileHandler> quvFileHandler,
    QUV::Kit::BaseKit::LogLevel logLevel, int storageVersion, int requestTimeout) {
  auto downloader = std::make_shared<DistantTextureDownloader>(asyncJobExecutor, requestTimeout);
  auto storage = std::make_shared<DistantTextureStorage>(storageVersion);
  return std::make_unique<DistantTextureManager>(downloader, storage, std::move(quvFileHandler), logLevel);
}

// The new manager is complete before it replaces the old one, so an exception while building
// leaves the old one in place. The replacement destroys the old manager, and pointers fetched
// earlier must not be used afterwards.
void DistantTextureModule::Initialize(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                      std::shared_ptr<IQuvFileHandler> quvFileHandler,
                                      QUV::Kit::BaseKit::LogLevel logLevel, int storageVersion, int requestTimeout) {
  host::Host::Current().Slot<ModuleSlot>()._distantTextureManager = CreateNewDistantTextureManager(
      asyncJobExecutor, std::move(quvFileHandler), logLevel, storageVersion, requestTimeout);
}

// The slot keeps ownership; callers must not delete the result.
IDistantTextureManager* DistantTextureModule::GetDistantTextureManager() {
  return host::Host::Current().Slot<ModuleSlot>()._distantTextureManager.get();
}

}  // namespace QUV::Kit::UiKit::DistantTexture
