#pragma once
// Builds the kit once for the application; what it builds lives in a slot of the running host.
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/quvfiles/QuvFilesManager.h"

#include <string>

namespace Quv::Kit::QuvFiles {

struct QuvFilesModule {
  // Main thread. Loads and checks the index at once. A second call replaces the manager and its storage.
  static void Initialise(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::string remoteUrlBase,
                         std::string xAppKeyBackend, std::string xAppKey, std::string xDeviceType,
                         std::string xAppVersion, std::string xOsVersion, QuvFilesRootDataPath rootDataPath);
  // Null before Initialise.
  static IQuvFilesManager* GetQuvFilesManager();
};

}  // namespace Quv::Kit::QuvFiles
