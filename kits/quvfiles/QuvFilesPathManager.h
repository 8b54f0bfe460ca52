#pragma once
// Where the kit keeps its files: the store folder, one file per id, and the folder of the index.
#include "kits/quvfiles/QuvFileData.h"

#include <string>

namespace Quv::Kit::QuvFiles {

class IQuvFilesPathManager {
 public:
  virtual ~IQuvFilesPathManager() = default;
  virtual const std::string& SaveFolderPath() const = 0;
  virtual const std::string& ConfigFolderPath() const = 0;
  virtual const std::string& ConfigPath() const = 0;
};

// Main thread; the folders are read once, at construction.
class QuvFilesPathManager final : public IQuvFilesPathManager {
 public:
  // ArgumentError for a root that is neither of the two.
  explicit QuvFilesPathManager(QuvFilesRootDataPath rootPathEnum);

  const std::string& SaveFolderPath() const override { return _saveFolderPath; }
  const std::string& ConfigFolderPath() const override { return _configFolderPath; }
  const std::string& ConfigPath() const override { return _configPath; }

  std::string RootFolder;

 private:
  std::string _saveFolderPath;
  std::string _configFolderPath;
  std::string _configFilename = "config.json";
  std::string _configPath;
};

}  // namespace Quv::Kit::QuvFiles
