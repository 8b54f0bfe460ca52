#pragma once
// The store of downloaded files and its index. The index lives in memory and in `config.json`, which is
// rewritten whole, atomically, after every change; at start it is checked against the store folder.
#include "kits/quvfiles/QuvFileData.h"
#include "kits/quvfiles/QuvFilesPathManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quv::Kit::QuvFiles {

class IQuvFilesStorage {
 public:
  virtual ~IQuvFilesStorage() = default;
  // ArgumentError for an id the index does not hold.
  virtual QuvFileData GetFile(const std::string& fileId) const = 0;
  virtual bool IsFileStoredLocally(const std::string& fileId) const = 0;
  // IoError when the file or the index cannot be written; the store is then as it was without the file.
  virtual void StoreNewFile(const std::string& fileId, std::string_view rawData,
                            const std::optional<std::string>& mimeType) = 0;
  virtual void RemoveStoredFile(const std::string& fileId) = 0;
};

// Main thread.
class QuvFilesStorage final : public IQuvFilesStorage {
 public:
  // Loads the index and reconciles it with the store folder at once.
  explicit QuvFilesStorage(std::shared_ptr<const IQuvFilesPathManager> pathManager);

  QuvFileData GetFile(const std::string& fileId) const override;
  bool IsFileStoredLocally(const std::string& fileId) const override;
  void StoreNewFile(const std::string& fileId, std::string_view rawData,
                    const std::optional<std::string>& mimeType) override;
  void RemoveStoredFile(const std::string& fileId) override;

 private:
  void LoadConfig();
  void VerifyAllFiles();
  void SaveConfig() const;

  std::map<std::string, QuvFileDataRaw> _cache;
  std::shared_ptr<const IQuvFilesPathManager> _pathManager;
};

}  // namespace Quv::Kit::QuvFiles
