#pragma once
// Owns the unpacked screen configuration: unpacks an archive into the cache, reads its files into records on
// demand and keeps them until the configuration is replaced. Main thread.
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"
#include "kits/dynamic-screens-kit/config/Page.h"
#include "kits/dynamic-screens-kit/config/PageContainer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

using ConfigurationPtr = std::shared_ptr<const DynamicConfiguration>;
using PageContainerPtr = std::shared_ptr<const PageContainerRecord>;
using PagePtr = std::shared_ptr<const Page>;

using HandleParsedConfiguration = std::function<void(const ConfigurationPtr&)>;
using HandleParsedPageContainer = std::function<void(const PageContainerPtr&)>;
using HandleParsedPage = std::function<void(const PagePtr&)>;

class IConfigurationParser {
 public:
  virtual ~IConfigurationParser() = default;
  // Replaces the unpacked configuration only when the whole archive unpacked; otherwise raises FormatError
  // (IoError when the disk fails) and leaves the configuration in use as it was.
  virtual void UnzipRawDownload(std::string_view rawZip) = 0;
  virtual bool IsConfigurationLoaded() const = 0;
  // Deletes the unpacked configuration and forgets every record read from it.
  virtual void InvalidateCache() = 0;
  // None without a root file; FormatError for one that does not read. Each callback, when given, is called with
  // the result before the call returns.
  virtual ConfigurationPtr ParseDynamicConfiguration(HandleParsedConfiguration parsingCallback = {}) = 0;
  // IoError for a missing file; FormatError for a malformed one or a name that leaves the configuration folder.
  virtual PageContainerPtr ParsePageContainer(const std::string& fileName,
                                              HandleParsedPageContainer parsingCallback = {}) = 0;
  // None when an oriented file has no page for this screen.
  virtual PagePtr ParsePage(const std::string& fileName, HandleParsedPage parsingCallback = {}) = 0;
  virtual std::optional<std::string> GetPageContainerFilename(const DynamicConfiguration& dynamicConfiguration,
                                                              std::string_view pageContainerKey) = 0;
  // None without a configuration, a navigation pack or a graph for the placement.
  virtual std::optional<NavigationGraph> GetNavigationGraphForPlacement(std::string_view placementKey) = 0;
};

class ConfigurationParser final : public IConfigurationParser {
 public:
  static constexpr const char* DynamicDataFolderName = "ds3_data";
  static constexpr const char* DynamicConfigurationFileName = "ds3_dynamic_configuration.json";

  // `cacheRoot` holds the unpacked folder and the archive being unpacked; `isLandscape` tells which page of an
  // oriented page file to read.
  ConfigurationParser(std::filesystem::path cacheRoot, std::function<bool()> isLandscape);

  void UnzipRawDownload(std::string_view rawZip) override;
  bool IsConfigurationLoaded() const override;
  void InvalidateCache() override;
  ConfigurationPtr ParseDynamicConfiguration(HandleParsedConfiguration parsingCallback = {}) override;
  PageContainerPtr ParsePageContainer(const std::string& fileName,
                                      HandleParsedPageContainer parsingCallback = {}) override;
  PagePtr ParsePage(const std::string& fileName, HandleParsedPage parsingCallback = {}) override;
  std::optional<std::string> GetPageContainerFilename(const DynamicConfiguration& dynamicConfiguration,
                                                      std::string_view pageContainerKey) override;
  std::optional<NavigationGraph> GetNavigationGraphForPlacement(std::string_view placementKey) override;

 private:
  std::filesystem::path FileInConfiguration(const std::string& fileName) const;
  void ForgetRecords();

  std::filesystem::path _dynamicDataFolderRoot;
  std::filesystem::path _dynamicDataFolder;
  std::function<bool()> _isLandscape;
  ConfigurationPtr _cachedConfiguration;
  std::map<std::string, PageContainerPtr, std::less<>> _cachedContainers;
  std::map<std::string, PagePtr, std::less<>> _cachedPages;
};

}  // namespace QUV::Kit::DynamicScreens
