/*
 * Keeps one identifier per host, made at the first request unless Set supplied one, and answers
 * through a deferred call.
 */
#include "host/sdk/AdvertisingId.h"

#include "host/core/Host.h"
#include "host/io/RandomId.h"

namespace host::sdk {

AdvertisingId& AdvertisingId::Get() { return Host::Current().Slot<AdvertisingId>(); }

void AdvertisingId::Set(std::string id, bool trackingEnabled, std::string error) {
  _made = true;
  _id = std::move(id);
  _trackingEnabled = trackingEnabled;
  _error = std::move(error);
}

void AdvertisingId::Request(Answer answer) {
  ++_requests;
  if (!_made) {
    Set(io::RandomUuid());
  }
  // The fields are read when the answer runs, so a Set made meanwhile shows.
  Host::Current().Defer(Phase::Queued, [this, answer = std::move(answer)] {
    if (answer) answer(_id, _trackingEnabled, _error);
  });
}

}  // namespace host::sdk
