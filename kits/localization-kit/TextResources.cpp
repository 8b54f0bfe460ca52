/*
 * Reads JSON text resources from the assets folder, either one by its path without extension or a
 * whole folder at once. Both ways refer to the same extension and size limit, and the texts are
 * returned unparsed.
 */
#include "kits/localization-kit/TextResources.h"

#include "host/io/Files.h"

#include <algorithm>
#include <filesystem>

namespace QUV::Kit::LocalizationKit {
namespace {
constexpr std::string_view Extension = ".json";
// 8 << 20 is 8,388,608 bytes, or 8 MiB per resource.
constexpr size_t MaxResourceBytes = 8 << 20;
}  // namespace

std::optional<std::string> LoadTextResource(std::string_view path) {
  auto file = host::io::AssetsFolder() / (std::string(path) + std::string(Extension));
  return host::io::ReadFileIfExists(file, MaxResourceBytes);
}

std::vector<std::pair<std::string, std::string>> LoadAllTextResources(std::string_view folder) {
  std::vector<std::pair<std::string, std::string>> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception here.
  for (auto& entry : std::filesystem::directory_iterator(host::io::AssetsFolder() / folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != Extension) continue;
    out.emplace_back(entry.path().stem().string(), host::io::ReadFile(entry.path(), MaxResourceBytes));
  }
  // Directory order is unspecified. Sorting makes results repeatable, including which of two
  // equally wide texts the longest-text generator meets first.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace QUV::Kit::LocalizationKit
