#include "kits/quvfiles/QuvFilesPathManager.h"

#include "host/core/Errors.h"
#include "host/io/Files.h"

#include <filesystem>

namespace Quv::Kit::QuvFiles {

QuvFilesPathManager::QuvFilesPathManager(QuvFilesRootDataPath rootPathEnum) {
  switch (rootPathEnum) {
    case QuvFilesRootDataPath::TemporaryCachePath:
      RootFolder = host::io::CacheFolder().string();
      break;
    case QuvFilesRootDataPath::PersistentDataPath:
      RootFolder = host::io::DataFolder().string();
      break;
    default:
      throw host::ArgumentError("Specified argument was out of the range of valid values. (Parameter 'rootPath')");
  }
  _saveFolderPath = RootFolder + "/QUVFiles/Files/";
  _configFolderPath = RootFolder + "/QUVFiles/Config/";
  _configPath = (std::filesystem::path(_configFolderPath) / _configFilename).string();
}

}  // namespace Quv::Kit::QuvFiles
