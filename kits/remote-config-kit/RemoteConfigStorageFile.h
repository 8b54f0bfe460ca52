#pragma once
// The kept values in one JSON file of the data folder, "remote-config-storage-file" followed by the storage
// version: an object with a member per key holding {"key", "value", "updateDate", "local"}. Rewritten whole
// after every save and every delete. Main thread.
#include "kits/base-kit/generics/KeyedValues.h"
#include "kits/remote-config-kit/RemoteConfigValue.h"

#include <filesystem>

namespace QUV::Kit::RemoteConfigKit {

class RemoteConfigStorageFile final : public RemoteConfigStorage {
 public:
  static std::filesystem::path RemoteConfigStorageDataPath();

  // A missing file, or one that does not parse, gives an empty store.
  explicit RemoteConfigStorageFile(std::string_view storageVersion);

  std::optional<RemoteConfigValue> GetSavedValue(std::string_view key) const override;
  std::vector<RemoteConfigValue> GetAllSavedValues() const override { return _remoteConfigValues.All(); }
  void SaveValue(const RemoteConfigValue& value) override;
  // Rewrites the file also when nothing was removed.
  bool DeleteValue(std::string_view key) override;

  const std::filesystem::path& FilePath() const { return _filePath; }

 private:
  void Load();
  void Write() const;

  std::filesystem::path _filePath;
  BaseKit::Generics::KeyedValues<RemoteConfigValue> _remoteConfigValues;
};

}  // namespace QUV::Kit::RemoteConfigKit
