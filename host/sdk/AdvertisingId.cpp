#include "host/sdk/AdvertisingId.h"

#include "host/core/Host.h"

#include <fmt/format.h>

#include <random>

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
    std::random_device rd;
    auto word = [&] { return static_cast<uint32_t>(rd()); };
    uint32_t a = word(), b = word(), c = word(), d = word();
    Set(fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:08x}{:04x}", a, b >> 16, b & 0xfff, 0x8000 | (c & 0x3fff), d,
                    c >> 16));
  }
  Host::Current().Defer(Phase::Queued, [this, answer = std::move(answer)] {
    if (answer) answer(_id, _trackingEnabled, _error);
  });
}

}  // namespace host::sdk
