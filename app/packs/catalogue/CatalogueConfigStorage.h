#pragma once
// The last catalogue taken in, kept in the data folder so that the next launch of the same version starts from
// it.
#include "app/packs/catalogue/CatalogueConfigRawData.h"

#include <filesystem>
#include <optional>

namespace GorrinScripts {

class CatalogueConfigStorage {
 public:
  virtual ~CatalogueConfigStorage() = default;
  // None when there is no copy, or the file holds no readable configuration.
  virtual std::optional<CatalogueConfigRawData> GetCatalogConfig() = 0;
  // Replaces the copy whole; raises IoError when it cannot be written.
  virtual void SaveNewConfig(const CatalogueConfigRawData& config) = 0;
};

// Main thread.
class CatalogueConfigStorageImpl final : public CatalogueConfigStorage {
 public:
  // The data folder's catalogConfigStorage/catalogStorageFilev1 by default.
  explicit CatalogueConfigStorageImpl(std::optional<std::filesystem::path> file = std::nullopt);

  std::optional<CatalogueConfigRawData> GetCatalogConfig() override;
  void SaveNewConfig(const CatalogueConfigRawData& config) override;

  static std::filesystem::path DefaultFile();

 private:
  std::filesystem::path _file;
};

}  // namespace GorrinScripts
