/*
 * Keeps one catalogue configuration in a single file: saving turns it into a record and serialises
 * that, loading takes the same steps backwards.
 */
#include "app/packs/catalogue/CatalogueConfigStorage.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

namespace GorrinScripts {

CatalogueConfigStorageImpl::CatalogueConfigStorageImpl(std::optional<std::filesystem::path> file)
    : _file(file ? std::move(*file) : DefaultFile()) {}

std::filesystem::path CatalogueConfigStorageImpl::DefaultFile() {
  return host::io::DataFolder() / "catalogConfigStorage" / "catalogStorageFilev1";
}

std::optional<CatalogueConfigRawData> CatalogueConfigStorageImpl::GetCatalogConfig() {
  try {
    auto bytes = host::io::ReadFileIfExists(_file);
    if (!bytes) return std::nullopt;
    // Failures to read, parse or convert all land in the handler below.
    return CatalogueConfigRawData::FromRecord(host::io::nrbf::Read(*bytes));
  } catch (const std::exception& e) {
    // A damaged copy only costs the start from the embedded catalogue.
    host::log::Warn("Catalogue: the stored copy cannot be read ({}); starting without it", e.what());
    return std::nullopt;
  }
}

void CatalogueConfigStorageImpl::SaveNewConfig(const CatalogueConfigRawData& config) {
  // The bytes are complete before the file is touched, so a failed conversion leaves the previous
  // copy alone.
  host::io::WriteFileAtomic(_file, host::io::nrbf::Write(config.ToRecord()));
}

}  // namespace GorrinScripts
