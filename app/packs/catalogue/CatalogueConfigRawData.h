#pragma once
// The configuration the catalogue manager holds and keeps on disk: the records of one catalogue document and
// the file id it was taken in under.
#include "app/packs/catalogue/ConfigRaw.h"
#include "host/io/Nrbf.h"

#include <optional>
#include <string>
#include <vector>

namespace GorrinScripts {

struct CatalogueConfigRawData {
  std::string configFileId;
  std::vector<RemoteConfig::CategoryRaw> categories;
  std::vector<RemoteConfig::PackRaw> packs;
  bool operator==(const CatalogueConfigRawData&) const = default;

  // As the stored copy holds it: class records of the full type names, members in declaration order. Any thread.
  host::io::nrbf::ValuePtr ToRecord() const;
  // FormatError when the record is not one of these.
  static CatalogueConfigRawData FromRecord(const host::io::nrbf::ValuePtr& record);
};

}  // namespace GorrinScripts
