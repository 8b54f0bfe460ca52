#pragma once
// Gives the installation a text value for a configuration key from the remote configuration service, keeps it,
// and asks again only when the kept value is older than the cache age or is a local default. Main thread.
#include "host/core/Routine.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/remote-config-kit/RemoteConfigValue.h"

#include <functional>
#include <memory>
#include <string>

namespace QUV::Kit::RemoteConfigKit {

// Whether an answer may be used; a refused one stores the caller's default instead.
using ConfigValidator = std::function<bool(const std::string&)>;

class RemoteConfigResolver {
 public:
  virtual ~RemoteConfigResolver() = default;
  virtual std::optional<RemoteConfigValue> GetResolvedValue(std::string_view key) const = 0;
  virtual std::vector<RemoteConfigValue> GetAllResolvedValues() const = 0;
  virtual bool DeleteResolvedKey(std::string_view key) = 0;
  // Always ends normally, with a value kept for `key`: the answer, or `defaultConfig` marked local.
  virtual host::Routine ResolveConfig(std::string key, std::string defaultConfig, ConfigValidator configValidator) = 0;
};

class RemoteConfigResolverNetwork final : public RemoteConfigResolver {
 public:
  struct RequestParameters {
    std::string installation_id;
    std::string remote_key;
  };

  // The device manager and the storage must outlive the resolver. `timeout` bounds all of one resolution.
  RemoteConfigResolverNetwork(const BaseKit::Devices::DeviceManager* deviceManager,
                              RemoteConfigStorage* remoteConfigStorage, std::string endPointUrl, std::string appKey,
                              std::string installationId, int timeout, int cacheInHours);

  std::optional<RemoteConfigValue> GetResolvedValue(std::string_view key) const override;
  std::vector<RemoteConfigValue> GetAllResolvedValues() const override;
  bool DeleteResolvedKey(std::string_view key) override;
  host::Routine ResolveConfig(std::string key, std::string defaultConfig, ConfigValidator configValidator) override;

 private:
  static host::Routine Resolve(RemoteConfigResolverNetwork* self, std::string key, std::string defaultConfig,
                               ConfigValidator configValidator);
  bool IsFresh(const RemoteConfigValue& kept) const;

  const BaseKit::Devices::DeviceManager* _deviceManager;
  RemoteConfigStorage* _remoteConfigStorage;
  std::string _appKey;
  std::string _installationId;
  std::string _endPointUrl;
  int _timeout;
  int _cacheInHours;
};

}  // namespace QUV::Kit::RemoteConfigKit
