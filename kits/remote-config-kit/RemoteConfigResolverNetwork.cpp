#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Json.h"
#include "kits/base-kit/network/BackendRequest.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace QUV::Kit::RemoteConfigKit {

using namespace BaseKit::Network;

RemoteConfigResolverNetwork::RemoteConfigResolverNetwork(const BaseKit::Devices::DeviceManager* deviceManager,
                                                         RemoteConfigStorage* remoteConfigStorage,
                                                         std::string endPointUrl, std::string appKey,
                                                         std::string installationId, int timeout, int cacheInHours)
    : _deviceManager(deviceManager),
      _remoteConfigStorage(remoteConfigStorage),
      _appKey(std::move(appKey)),
      _installationId(std::move(installationId)),
      _endPointUrl(std::move(endPointUrl)),
      _timeout(timeout),
      _cacheInHours(cacheInHours) {
  BaseKit::Utils::Precondition::CheckNotNull("RemoteConfigResolverNetwork", _deviceManager, _remoteConfigStorage);
}

std::optional<RemoteConfigValue> RemoteConfigResolverNetwork::GetResolvedValue(std::string_view key) const {
  return _remoteConfigStorage->GetSavedValue(key);
}

std::vector<RemoteConfigValue> RemoteConfigResolverNetwork::GetAllResolvedValues() const {
  return _remoteConfigStorage->GetAllSavedValues();
}

bool RemoteConfigResolverNetwork::DeleteResolvedKey(std::string_view key) {
  return _remoteConfigStorage->DeleteValue(key);
}

host::Routine RemoteConfigResolverNetwork::ResolveConfig(std::string key, std::string defaultConfig,
                                                         ConfigValidator configValidator) {
  return Resolve(this, std::move(key), std::move(defaultConfig), std::move(configValidator));
}

bool RemoteConfigResolverNetwork::IsFresh(const RemoteConfigValue& kept) const {
  if (kept.local) return false;
  // A date that does not read is as good as none: the value is asked again.
  auto stored = ParseInvariantDate(kept.updateDate);
  if (!stored) return false;
  double hours = static_cast<double>(host::Host::Current().Clock().WallMillis() - *stored) / 3600000.0;
  return hours < _cacheInHours;  // a date in the future (clock set back) counts as fresh
}

host::Routine RemoteConfigResolverNetwork::Resolve(RemoteConfigResolverNetwork* self, std::string key,
                                                   std::string defaultConfig, ConfigValidator configValidator) {
  if (auto kept = self->_remoteConfigStorage->GetSavedValue(key); kept && self->IsFresh(*kept)) co_return;

  host::io::Json parameters = {{"installation_id", self->_installationId}, {"remote_key", key}};
  auto creator =
      BackendPostCreator(self->_endPointUrl, host::io::Dump(parameters), self->_appKey, self->_deviceManager);
  // Each try also carries the resolver's own time-out, so a try ends at the earlier of the two limits.
  int perTry = std::min(self->_timeout, WebRequestRetryWrapper::UnimportantRequestTimeout);
  WebRequestRetryWrapper wrapper(creator, nullptr, perTry, self->_timeout, 0);
  co_await wrapper.SendWebRequest();

  std::string value = defaultConfig;
  bool local = true;
  if (wrapper.requestStatus() != RequestErrorStatus::None) {
    host::log::Warn("[RemoteConfigKit] {} cannot be asked; the default is kept: {}", key,
                    NetworkUtils::GetErrorFromFailedRequest(wrapper).ToString());
  } else {
    auto answer = AnswerText(*wrapper.Request(), "value");
    if (!answer)
      host::log::Warn("[RemoteConfigKit] the answer for {} holds no text \"value\"; the default is kept", key);
    else if (!configValidator || configValidator(*answer)) {
      value = *answer;
      local = false;
    }
  }
  std::string now = FormatInvariantDate(host::Host::Current().Clock().WallMillis());
  self->_remoteConfigStorage->SaveValue(RemoteConfigValue(key, value, now, local));
}

}  // namespace QUV::Kit::RemoteConfigKit
