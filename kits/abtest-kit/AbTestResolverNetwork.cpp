/*
 * Answers reads from the storage and fills it by asking the service once for a key that has no
 * stored value. ResolveValue hands over to the coroutine Resolve, which checks the storage, posts
 * the request, picks the answer or the default and saves the result. The storage is the only place
 * where results are kept, so deleting a key there makes the next ResolveValue ask again.
 */
#include "host/core/Log.h"
#include "host/io/Json.h"
#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/base-kit/network/BackendRequest.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace QUV::Kit::AbtestKit {

using namespace BaseKit::Network;

AbTestResolverNetwork::AbTestResolverNetwork(const BaseKit::Devices::DeviceManager* deviceManager,
                                             AbTestStorage* abTestStorage, std::string endPointUrl, std::string xAppKey,
                                             std::string installationId, int timeout)
    : _deviceManager(deviceManager),
      _abTestStorage(abTestStorage),
      _xAppKey(std::move(xAppKey)),
      _installationId(std::move(installationId)),
      _endPointUrl(std::move(endPointUrl)),
      _timeout(timeout) {
  BaseKit::Utils::Precondition::CheckNotNull("AbTestResolverNetwork", _deviceManager, _abTestStorage);
}

AbTestValue AbTestResolverNetwork::GetResolvedValue(std::string_view key) const {
  if (auto stored = _abTestStorage->GetSavedValue(key)) return *stored;
  // This fallback is not saved, so a later ResolveValue for the key still sends its request.
  return AbTestValue(std::string(key), std::string(ControlVariation), true);
}

std::vector<AbTestValue> AbTestResolverNetwork::GetAllResolvedValues() const {
  return _abTestStorage->GetAllSavedValues();
}

bool AbTestResolverNetwork::DeleteResolvedKey(std::string_view key) { return _abTestStorage->DeleteValue(key); }

// The arguments move into the coroutine's own frame and so survive the wait, but the resolver goes
// along as a plain pointer: it must live until the routine ends.
host::Routine AbTestResolverNetwork::ResolveValue(std::string key, std::string defaultVariation,
                                                  VariationValidator variationValidator) {
  return Resolve(this, std::move(key), std::move(defaultVariation), std::move(variationValidator));
}

host::Routine AbTestResolverNetwork::Resolve(AbTestResolverNetwork* self, std::string key, std::string defaultVariation,
                                             VariationValidator variationValidator) {
  if (self->_abTestStorage->GetSavedValue(key)) co_return;

  host::io::Json parameters = {{"installation_id", self->_installationId}, {"abtest_key", key}};
  auto creator =
      BackendPostCreator(self->_endPointUrl, host::io::Dump(parameters), self->_xAppKey, self->_deviceManager);
  // Each try also carries the resolver's own time-out, so a try ends at the earlier of the two limits.
  int perTry = std::min(self->_timeout, WebRequestRetryWrapper::UnimportantRequestTimeout);
  WebRequestRetryWrapper wrapper(creator, nullptr, perTry, WebRequestRetryWrapper::StandardRequestTimeout, 0);
  co_await wrapper.SendWebRequest();

  // Starts as the default and is replaced only by an answer that passes every check. A failed
  // request, an answer without the text and a refusal by the validator all leave it local; an
  // empty validator accepts any text.
  AbTestValue result(key, defaultVariation, true);
  if (wrapper.requestStatus() == RequestErrorStatus::None) {
    auto answer = AnswerText(*wrapper.Request(), "key");
    if (!answer)
      host::log::Warn("[AbTestKit] the answer for {} holds no text \"key\"; the default is kept", key);
    else if (!variationValidator || variationValidator(*answer))
      result = AbTestValue(key, *answer, false);
  }
  self->_abTestStorage->SaveValue(result);
}

}  // namespace QUV::Kit::AbtestKit
