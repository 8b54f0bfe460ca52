#include "host/sdk/Attribution.h"

#include "host/core/Host.h"

#include <fmt/format.h>

#include <random>

namespace host::sdk {

Attribution& Attribution::Get() { return Host::Current().Slot<Attribution>(); }

void Attribution::SetHost(const std::string& hostPrefix, std::string hostName) {
  _host = hostPrefix.empty() ? std::move(hostName) : hostPrefix + "." + hostName;
}

void Attribution::Init(std::string devKey) { _devKey = std::move(devKey); }

void Attribution::Start() {
  if (_devKey.empty() || _started) return;
  _started = true;
  // The real service answers with a number of its own for the install; any stable text of that shape serves.
  std::random_device rd;
  std::uniform_int_distribution<uint64_t> digits(0, 9999999999999ull);
  _id = fmt::format("{:013}-{:019}", digits(rd), (static_cast<uint64_t>(rd()) << 32 | rd()) % 10000000000000000000ull);
}

void Attribution::LogEvent(std::string name, std::map<std::string, std::string> values) {
  _events.push_back({std::move(name), std::move(values)});
  if (_events.size() > MaxEvents) _events.pop_front();
}

}  // namespace host::sdk
