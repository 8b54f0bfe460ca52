#include "app/packs/catalogue/CatalogueConfigManager.h"

#include "app/packs/catalogue/CatalogueCheck.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/base-kit/utils/Precondition.h"

namespace GorrinScripts {

using QUV::Kit::BaseKit::Network::RequestError;
using Quv::Kit::QuvFiles::QuvFileData;

namespace {

// The checked records of a document, as the manager holds them.
CatalogueConfigRawData Checked(std::string_view json, std::string configFileId) {
  RemoteConfig::ConfigRaw config = RemoteConfig::ParseConfigRaw(json);
  CheckCatalogue(config);
  return {std::move(configFileId), std::move(*config.categories), std::move(*config.packs)};
}

}  // namespace

CatalogueConfigManagerImpl::CatalogueConfigManagerImpl(Quv::Kit::QuvFiles::IQuvFilesManager* filesManager,
                                                       std::string applicationVersion,
                                                       host::io::Preferences* preferences,
                                                       std::unique_ptr<CatalogueConfigStorage> storage)
    : _filesManager(filesManager),
      _applicationVersion(std::move(applicationVersion)),
      _preferences(preferences ? preferences : &host::io::Preferences::Shared()),
      _storage(storage ? std::move(storage) : std::make_unique<CatalogueConfigStorageImpl>()) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(filesManager);
  if (!_preferences->HasKey(AppVersionForLastDownloadedConfig) ||
      _preferences->GetString(AppVersionForLastDownloadedConfig) != _applicationVersion)
    return;
  auto stored = _storage->GetCatalogConfig();
  if (!stored) return;
  // A copy written before the checks existed may hold what every later start would fail on.
  RemoteConfig::ConfigRaw config{std::move(stored->categories), std::move(stored->packs)};
  try {
    CheckCatalogue(config);
  } catch (const host::FormatError& e) {
    host::log::Error("[Catalogue] The stored catalogue {} is refused: {}", stored->configFileId, e.what());
    return;
  }
  _config =
      CatalogueConfigRawData{std::move(stored->configFileId), std::move(*config.categories), std::move(*config.packs)};
}

void CatalogueConfigManagerImpl::SetLocalConfig(const std::string& configToParse, const std::string& configId) {
  if (_config) return;
  _config = Checked(configToParse, configId);
  try {
    _storage->SaveNewConfig(*_config);
  } catch (const std::exception& e) {
    // Held all the same: the next start parses the embedded copy again.
    host::log::Error("[Catalogue] The embedded catalogue cannot be stored: {}", e.what());
  }
  _onConfigUpdate.Raise();
}

void CatalogueConfigManagerImpl::FallBackToLocalConfig(const std::string& configToParse, const std::string& configId) {
  if (_config && _config->configFileId == configId) return;
  _config = Checked(configToParse, configId);
  _onConfigUpdate.Raise();
}

void CatalogueConfigManagerImpl::SetConfig(const std::string& configFileId, std::function<void(bool)> callback) {
  if (_config && _config->configFileId == configFileId) {
    if (callback) callback(true);
    return;
  }
  host::Ref<CatalogueConfigManagerImpl> self(this);
  _filesManager->RequestFilePath(
      configFileId,
      [self, configFileId, callback](const QuvFileData& file) {
        if (self) self->TakeIn(configFileId, file.filePath, callback);
      },
      [self, callback](const RequestError&) {
        if (self && callback) callback(false);
      },
      MaxCatalogueBytes);
}

void CatalogueConfigManagerImpl::TakeIn(const std::string& configFileId, const std::string& path,
                                        std::function<void(bool)> callback) {
  if (!_worker) _worker = std::make_unique<host::media::WorkerPool>(1);
  // Counted as work under way, so that a driver on a simulated clock waits for it as for a request, until the
  // result has been taken in or the job was dropped with the manager.
  auto* queue = &host::Host::Current().Queue();
  queue->BeginWork();
  auto underWay = std::shared_ptr<void>(nullptr, [queue](void*) { queue->EndWork(); });
  _worker->Submit([self = host::Ref(this), queue, underWay, configFileId, path,
                   callback = std::move(callback)]() mutable {
    auto checked = std::make_shared<std::optional<CatalogueConfigRawData>>();
    std::string failure;
    try {
      *checked = Checked(host::io::ReadFile(path, MaxCatalogueBytes), configFileId);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    queue->Post([self, underWay = std::move(underWay), configFileId, checked, failure, callback = std::move(callback)] {
      if (!self) return;
      if (*checked)
        self->Hold(configFileId, std::move(**checked), callback);
      else
        self->Refuse(configFileId, failure, callback);
    });
  });
}

void CatalogueConfigManagerImpl::Refuse(const std::string& configFileId, const std::string& reason,
                                        const std::function<void(bool)>& callback) {
  host::log::Error("[Catalogue] The catalogue {} is refused: {}", configFileId, reason);
  // Dropped from the cache, so that a later start fetches the file again instead of failing on this copy.
  _filesManager->RemoveFileLocally(configFileId);
  if (callback) callback(false);
}

void CatalogueConfigManagerImpl::Hold(const std::string& configFileId, CatalogueConfigRawData config,
                                      const std::function<void(bool)>& callback) {
  auto report = [&](bool success) {
    if (callback) callback(success);
  };
  _config = std::move(config);
  try {
    // The copy first: a marker of this version over an older copy would hold that copy at the next start.
    _storage->SaveNewConfig(*_config);
    _preferences->SetString(AppVersionForLastDownloadedConfig, _applicationVersion);
    _preferences->Save();
  } catch (const std::exception& e) {
    host::log::Error("[Catalogue] The catalogue {} cannot be stored: {}", configFileId, e.what());
    report(false);
    _onConfigUpdate.Raise();
    return;
  }
  report(true);
  _onConfigUpdate.Raise();
}

CatalogueConfigManagerImpl::~CatalogueConfigManagerImpl() {
  MarkDead();
  _worker.reset();  // waits for a document being read
}

const CatalogueConfigRawData& CatalogueConfigManagerImpl::Held() const {
  if (!_config) throw host::InvalidOperation("No catalogue configuration is held yet: call SetLocalConfig first");
  return *_config;
}

const std::vector<RemoteConfig::CategoryRaw>& CatalogueConfigManagerImpl::GetCategoryConfig() const {
  return Held().categories;
}

const std::vector<RemoteConfig::PackRaw>& CatalogueConfigManagerImpl::GetSamplePackConfig() const {
  return Held().packs;
}

std::optional<std::string> CatalogueConfigManagerImpl::HeldConfigFileId() const {
  if (!_config) return std::nullopt;
  return _config->configFileId;
}

}  // namespace GorrinScripts
