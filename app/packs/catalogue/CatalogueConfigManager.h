#pragma once
// Takes catalogue documents in (the embedded one, then the one the remote configuration names), holds the
// last good one and keeps it on disk for the next launch of the same version. A document is checked whole
// before it is held or stored, so a bad download never replaces a good catalogue.
#include "app/packs/catalogue/CatalogueConfigStorage.h"
#include "host/core/Event.h"
#include "host/io/Preferences.h"
#include "host/media/WorkerPool.h"
#include "host/scene/Ref.h"
#include "kits/quvfiles/QuvFilesManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GorrinScripts {

class CatalogueConfigManager {
 public:
  virtual ~CatalogueConfigManager() = default;
  // Takes in the embedded catalogue unless one is held already. Raises FormatError when it does not pass the
  // checks: it is part of the application.
  virtual void SetLocalConfig(const std::string& configToParse, const std::string& configId) = 0;
  // Holds the embedded catalogue for this run even over one held already, and leaves the stored copy alone:
  // the next start holds that copy again and tries once more what this one could not. Raises FormatError as
  // SetLocalConfig does.
  virtual void FallBackToLocalConfig(const std::string& configToParse, const std::string& configId) = 0;
  // Takes in the catalogue file of that id; true at once when it is the one held. False when it cannot be
  // fetched, read or passed, and the held one stays.
  virtual void SetConfig(const std::string& configFileId, std::function<void(bool success)> callback) = 0;
  // InvalidOperation while nothing is held.
  virtual const std::vector<RemoteConfig::CategoryRaw>& GetCategoryConfig() const = 0;
  virtual const std::vector<RemoteConfig::PackRaw>& GetSamplePackConfig() const = 0;
  // After a configuration was taken in.
  virtual host::Event<>& OnConfigUpdate() = 0;
};

// Main thread.
class CatalogueConfigManagerImpl final : public host::Object, public CatalogueConfigManager {
 public:
  static constexpr const char* AppVersionForLastDownloadedConfig = "app_version_for_last_downloaded_config";
  // The shipped catalogue of six packs with their lessons is 120 KB; this holds the most packs it may list.
  static constexpr size_t MaxCatalogueBytes = size_t{8} << 20;

  // Holds the stored copy when the last download was made by this application version and it still passes
  // the checks. `preferences` defaults to the shared ones, `storage` to the data folder's copy.
  CatalogueConfigManagerImpl(Quv::Kit::QuvFiles::IQuvFilesManager* filesManager, std::string applicationVersion,
                             host::io::Preferences* preferences = nullptr,
                             std::unique_ptr<CatalogueConfigStorage> storage = nullptr);
  ~CatalogueConfigManagerImpl() override;

  void SetLocalConfig(const std::string& configToParse, const std::string& configId) override;
  void FallBackToLocalConfig(const std::string& configToParse, const std::string& configId) override;
  void SetConfig(const std::string& configFileId, std::function<void(bool success)> callback) override;
  const std::vector<RemoteConfig::CategoryRaw>& GetCategoryConfig() const override;
  const std::vector<RemoteConfig::PackRaw>& GetSamplePackConfig() const override;
  host::Event<>& OnConfigUpdate() override { return _onConfigUpdate; }

  // The id the held configuration was taken in under; none while nothing is held.
  std::optional<std::string> HeldConfigFileId() const;

 private:
  // Reads, parses and checks the fetched file on a worker: a document of megabytes would hold the main thread
  // for the better part of a second. Then Hold, on the main thread.
  void TakeIn(const std::string& configFileId, const std::string& path, std::function<void(bool)> callback);
  void Hold(const std::string& configFileId, CatalogueConfigRawData config, const std::function<void(bool)>& callback);
  void Refuse(const std::string& configFileId, const std::string& reason, const std::function<void(bool)>& callback);
  const CatalogueConfigRawData& Held() const;

  Quv::Kit::QuvFiles::IQuvFilesManager* _filesManager;
  std::string _applicationVersion;
  host::io::Preferences* _preferences;
  std::unique_ptr<CatalogueConfigStorage> _storage;
  std::optional<CatalogueConfigRawData> _config;
  host::Event<> _onConfigUpdate;
  std::unique_ptr<host::media::WorkerPool> _worker;
};

}  // namespace GorrinScripts
