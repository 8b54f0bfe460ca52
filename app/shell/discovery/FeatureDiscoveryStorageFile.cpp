/*
 * Loads and saves the discovered features as a list of enum numbers, in the order given. Reading
 * turns any standard exception into a logged warning and an empty list, while writing lets its
 * errors through to the caller.
 */
#include "app/shell/discovery/FeatureDiscoveryManager.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"

namespace TreskScripts::FeatureDiscovery {
namespace nrbf = host::io::nrbf;

namespace {
// Eleven features fit in a few hundred bytes; anything far larger is not ours.
constexpr size_t MaxFileBytes = size_t{1} << 16;
}  // namespace

std::filesystem::path FeatureDiscoveryStorageFile::FeatureDiscoveredDataPath() {
  return host::io::DataFolder() / "features-discovered";
}

FeatureDiscoveryStorageFile::FeatureDiscoveryStorageFile(std::optional<std::filesystem::path> file)
    : _file(file ? std::move(*file) : FeatureDiscoveredDataPath()) {}

std::vector<Feature> FeatureDiscoveryStorageFile::ReadFeaturesDiscovered() {
  try {
    auto bytes = host::io::ReadFileIfExists(_file, MaxFileBytes);
    // A missing file is the normal first start, so it gives an empty list without a warning.
    if (!bytes) return {};
    std::vector<Feature> features;
    for (int32_t value : nrbf::ReadEnumList(nrbf::Read(*bytes))) {
      // Accepts 0 to 10. A single number outside that range, such as 11, discards the whole list,
      // including the features read before it.
      if (value < 0 || value >= FeatureCount) throw host::FormatError("unknown feature " + std::to_string(value));
      features.push_back(static_cast<Feature>(value));
    }
    return features;
  } catch (const std::exception& e) {
    host::log::Warn("[FeatureDiscovery] {} cannot be read ({}); nothing counts as discovered",
                    _file.filename().string(), e.what());
    return {};
  }
}

void FeatureDiscoveryStorageFile::WriteFeaturesDiscovered(const std::vector<Feature>& featuresDiscovered) {
  std::vector<int32_t> values;
  values.reserve(featuresDiscovered.size());
  for (Feature f : featuresDiscovered) values.push_back(static_cast<int32_t>(f));
  // A failure here reaches MarkFeatureAsDiscovered before it has touched its own list.
  host::io::WriteFileAtomic(_file, nrbf::Write(nrbf::MakeEnumList(EnumName, nrbf::LibraryName("Rondix"), values)));
}

}  // namespace TreskScripts::FeatureDiscovery
