#pragma once
// What ships inside the application: the embedded catalogue and the sample archives of the embedded packs.
#include <filesystem>
#include <string>
#include <vector>

namespace GorrinScripts::LocalContent {

// A file shipped with the application; its name is the id it stands for.
struct BinaryAsset {
  std::string name;
  std::filesystem::path file;
};

struct LocalContentAsset {
  // The id that stands for the embedded catalogue, and the default catalogue id of the remote configuration.
  std::string LocalConfigId;
  std::string LocalConfig;             // the catalogue's JSON
  std::vector<BinaryAsset> LocalZips;  // by samples file id, in name order

  // From a folder holding `local_config_id`, `catalogue.json` and `zips/<samples file id>`; IoError when the
  // first two cannot be read. Any thread.
  static LocalContentAsset Load(const std::filesystem::path& folder);
};

}  // namespace GorrinScripts::LocalContent
