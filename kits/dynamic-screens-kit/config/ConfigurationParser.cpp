#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Zip.h"
#include "kits/dynamic-screens-kit/config/ConfigurationReader.h"

#include <system_error>

namespace QUV::Kit::DynamicScreens {

namespace fs = std::filesystem;

namespace {

// A configuration is a few dozen small files; anything far beyond is hostile.
constexpr host::io::ZipLimits ArchiveLimits{.maxTotalBytes = uint64_t{64} << 20, .maxEntries = 4000};

void RemoveTree(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (error) throw host::IoError("cannot remove " + folder.string() + ": " + error.message());
}

// An archive is kept only when its root, if any, reads and none of its containers asks for more than the bounds: a kept
// archive is unpacked again at every start, and one that cannot be shown must not come back. A container or
// page file that does not read fails only its own flow, when it is shown.
void CheckShowable(const fs::path& folder) {
  const auto root =
      host::io::ReadFileIfExists(folder / ConfigurationParser::DynamicConfigurationFileName, MaxConfigurationFileBytes);
  if (!root) return;  // nothing to show, and nothing that could fail a start: its placements end at once
  const DynamicConfiguration configuration = ReadDynamicConfiguration(*root);
  for (const auto& container : configuration.page_containers) {
    if (!host::io::IsSafeEntryName(container.filename)) continue;
    const auto text = host::io::ReadFileIfExists(folder / container.filename, MaxConfigurationFileBytes);
    std::optional<PageContainerRecord> record;
    try {
      if (text) record = ReadPageContainer(*text);
    } catch (const host::FormatError&) {
      continue;
    }
    if (record) CheckBounds(*record);
  }
}

}  // namespace

ConfigurationParser::ConfigurationParser(fs::path cacheRoot, std::function<bool()> isLandscape)
    : _dynamicDataFolderRoot(std::move(cacheRoot)),
      _dynamicDataFolder(_dynamicDataFolderRoot / DynamicDataFolderName),
      _isLandscape(std::move(isLandscape)) {
  // A swap cut short between its two renames leaves the previous configuration aside: put it back.
  std::error_code error;
  const fs::path previous = _dynamicDataFolderRoot / "ds3_data.previous";
  if (!fs::exists(_dynamicDataFolder, error) && fs::exists(previous, error)) {
    fs::rename(previous, _dynamicDataFolder, error);
  }
  fs::remove_all(_dynamicDataFolderRoot / "ds3_data.incoming", error);
  fs::remove_all(previous, error);
}

void ConfigurationParser::UnzipRawDownload(std::string_view rawZip) {
  const fs::path payload = _dynamicDataFolderRoot / "DynamicViewTemp" / "payload.zip";
  host::io::WriteFileAtomic(payload, rawZip);

  // Unpacked beside the configuration in use, which is replaced only once every entry is on disk.
  const fs::path incoming = _dynamicDataFolderRoot / "ds3_data.incoming";
  const fs::path previous = _dynamicDataFolderRoot / "ds3_data.previous";
  RemoveTree(incoming);
  try {
    host::io::ZipArchive::Open(payload).ExtractAll(incoming, ArchiveLimits);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(incoming, ignored);
    throw;
  }

  try {
    CheckShowable(incoming);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(incoming, ignored);
    throw;
  }

  ForgetRecords();  // the old records must not outlive their files
  RemoveTree(previous);
  std::error_code error;
  if (fs::exists(_dynamicDataFolder, error)) {
    fs::rename(_dynamicDataFolder, previous, error);
    if (error) throw host::IoError("cannot set the screen configuration aside: " + error.message());
  }
  fs::rename(incoming, _dynamicDataFolder, error);
  if (error) {
    std::error_code ignored;
    fs::rename(previous, _dynamicDataFolder, ignored);
    throw host::IoError("cannot install the screen configuration: " + error.message());
  }
  fs::remove_all(previous, error);
}

bool ConfigurationParser::IsConfigurationLoaded() const {
  std::error_code error;
  return fs::is_directory(_dynamicDataFolder, error);
}

void ConfigurationParser::InvalidateCache() {
  RemoveTree(_dynamicDataFolder);
  ForgetRecords();
}

void ConfigurationParser::ForgetRecords() {
  _cachedConfiguration.reset();
  _cachedContainers.clear();
  _cachedPages.clear();
}

fs::path ConfigurationParser::FileInConfiguration(const std::string& fileName) const {
  if (!host::io::IsSafeEntryName(fileName)) {
    throw host::FormatError("configuration file name leaves its folder: \"" + fileName + "\"");
  }
  return _dynamicDataFolder / fileName;
}

ConfigurationPtr ConfigurationParser::ParseDynamicConfiguration(HandleParsedConfiguration parsingCallback) {
  if (!_cachedConfiguration) {
    const auto text =
        host::io::ReadFileIfExists(_dynamicDataFolder / DynamicConfigurationFileName, MaxConfigurationFileBytes);
    if (!text) return nullptr;
    _cachedConfiguration = std::make_shared<const DynamicConfiguration>(ReadDynamicConfiguration(*text));
  }
  if (parsingCallback) parsingCallback(_cachedConfiguration);
  return _cachedConfiguration;
}

PageContainerPtr ConfigurationParser::ParsePageContainer(const std::string& fileName,
                                                         HandleParsedPageContainer parsingCallback) {
  auto found = _cachedContainers.find(fileName);
  if (found == _cachedContainers.end()) {
    const auto text = host::io::ReadFile(FileInConfiguration(fileName), MaxConfigurationFileBytes);
    PageContainerPtr container;
    try {
      container = std::make_shared<const PageContainerRecord>(ReadPageContainer(text));
      CheckBounds(*container);
    } catch (const host::FormatError& e) {
      throw host::FormatError("Could not parse page " + fileName + ": " + e.what());
    }
    found = _cachedContainers.emplace(fileName, std::move(container)).first;
  }
  if (parsingCallback) parsingCallback(found->second);
  return found->second;
}

PagePtr ConfigurationParser::ParsePage(const std::string& fileName, HandleParsedPage parsingCallback) {
  auto found = _cachedPages.find(fileName);
  if (found == _cachedPages.end()) {
    const auto text = host::io::ReadFile(FileInConfiguration(fileName), MaxConfigurationFileBytes);
    // The page chosen now stays the file's page until the configuration is replaced.
    auto page = ReadPageFile(text, _isLandscape && _isLandscape());
    PagePtr record = page ? std::make_shared<const Page>(std::move(*page)) : nullptr;
    found = _cachedPages.emplace(fileName, std::move(record)).first;
  }
  if (parsingCallback) parsingCallback(found->second);
  return found->second;
}

std::optional<std::string> ConfigurationParser::GetPageContainerFilename(
    const DynamicConfiguration& dynamicConfiguration, std::string_view pageContainerKey) {
  if (const auto* container = dynamicConfiguration.FindPageContainer(pageContainerKey)) return container->filename;
  host::log::Error("No page container file for uuid {}", pageContainerKey);
  return std::nullopt;
}

std::optional<NavigationGraph> ConfigurationParser::GetNavigationGraphForPlacement(std::string_view placementKey) {
  const auto configuration = ParseDynamicConfiguration();
  if (!configuration || !configuration->navigation_pack) return std::nullopt;
  const std::string* graphUuid =
      FindValue(configuration->navigation_pack->placement_key_to_navigation_graph_uuid, placementKey);
  const NavigationGraph* graph = graphUuid ? configuration->FindNavigationGraph(*graphUuid) : nullptr;
  if (!graph) return std::nullopt;
  return *graph;
}

}  // namespace QUV::Kit::DynamicScreens
