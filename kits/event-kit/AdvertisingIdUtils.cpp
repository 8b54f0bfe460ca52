/*
 * Answers callers from a cached identifier, or queues them behind a single platform request whose
 * answer serves the whole queue.
 */
#include "kits/event-kit/AdvertisingIdUtils.h"

#include "host/core/Host.h"
#include "host/sdk/AdvertisingId.h"

#include <optional>
#include <vector>

namespace QUV::Kit::EventKit {

namespace {
// Per running host, so that a second start in one process asks again.
struct Cache {
  std::optional<std::string> advertisingId;
  bool asked = false;
  std::vector<std::function<void(const std::string&)>> waiting;
};
}  // namespace

void AdvertisingIdUtils::GetAsyncAdvertisingId(std::function<void(const std::string&)> callback) {
  auto& cache = host::Host::Current().Slot<Cache>();
  if (cache.advertisingId) {
    if (callback) callback(*cache.advertisingId);
    return;
  }
  // Queued before the request starts, so even an answer given during Request reaches this caller.
  cache.waiting.push_back(std::move(callback));
  if (cache.asked) return;
  cache.asked = true;
  host::sdk::AdvertisingId::Get().Request([&cache](const std::string& id, bool, const std::string&) {
    cache.advertisingId = id;
    // The queue is emptied first, so a callback that asks again does not disturb this loop.
    for (auto& waiting : std::exchange(cache.waiting, {}))
      if (waiting) waiting(id);
  });
}

}  // namespace QUV::Kit::EventKit
