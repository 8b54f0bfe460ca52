#pragma once
// Builds the application's remote-picture manager; it lives in a slot of the running host.
#include "kits/base-kit/EnumUtils.h"
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

#include <memory>

namespace QUV::Kit::UiKit::DistantTexture {

struct DistantTextureModule {
  // Main thread. Replaces any manager built before. `requestTimeout`: seconds over a whole download.
  static void Initialize(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                         std::shared_ptr<IQuvFileHandler> quvFileHandler, QUV::Kit::BaseKit::LogLevel logLevel,
                         int storageVersion, int requestTimeout);
  // Null before Initialize.
  static IDistantTextureManager* GetDistantTextureManager();
  // A further manager with a downloader and a storage of its own, owned by the caller.
  static std::unique_ptr<IDistantTextureManager> CreateNewDistantTextureManager(
      QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::shared_ptr<IQuvFileHandler> quvFileHandler,
      QUV::Kit::BaseKit::LogLevel logLevel, int storageVersion, int requestTimeout);
};

}  // namespace QUV::Kit::UiKit::DistantTexture
