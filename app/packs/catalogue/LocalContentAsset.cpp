#include "app/packs/catalogue/LocalContentAsset.h"

#include "host/io/Files.h"

#include <algorithm>

namespace GorrinScripts::LocalContent {

LocalContentAsset LocalContentAsset::Load(const std::filesystem::path& folder) {
  LocalContentAsset asset;
  asset.LocalConfigId = host::io::ReadFile(folder / "local_config_id");
  // A trailing line end is how an editor leaves a one-line file, never part of an id.
  while (!asset.LocalConfigId.empty() && (asset.LocalConfigId.back() == '\n' || asset.LocalConfigId.back() == '\r'))
    asset.LocalConfigId.pop_back();
  asset.LocalConfig = host::io::ReadFile(folder / "catalogue.json");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "zips", ec))
    if (entry.is_regular_file()) asset.LocalZips.push_back({entry.path().filename().string(), entry.path()});
  std::sort(asset.LocalZips.begin(), asset.LocalZips.end(),
            [](const BinaryAsset& a, const BinaryAsset& b) { return a.name < b.name; });
  return asset;
}

}  // namespace GorrinScripts::LocalContent
