/*
 * Calls are turned into Records that Keep appends in order, dropping the oldest beyond MaxRecords.
 * Numeric increments are also summed in _counters, which is never trimmed.
 */
#include "host/sdk/ProductAnalytics.h"

#include "host/core/Host.h"

namespace host::sdk {

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<ProductAnalytics>> instances;
};
}  // namespace

ProductAnalytics& ProductAnalytics::Instance(const std::string& projectId) {
  auto& slot = Host::Current().Slot<Registry>().instances[projectId];
  // The lookup inserts an empty pointer for a new project id, which is filled here.
  if (!slot) slot = std::make_unique<ProductAnalytics>();
  return *slot;
}

void ProductAnalytics::Initialize(std::string apiKey) { _apiKey = std::move(apiKey); }

void ProductAnalytics::LogEvent(std::string name, Properties properties) {
  Keep({Record::Kind::Event, std::move(name), std::move(properties), {}});
}

void ProductAnalytics::IncrementUserProperty(std::string name, int64_t by) {
  // Must come before the move of name below. Increments of 2 and 3 leave a total of 5 even after
  // their records are dropped.
  _counters[name] += by;
  Keep({Record::Kind::IncrementUserProperty, std::move(name), {}, by});
}

void ProductAnalytics::SetUserProperty(std::string name, bool value) {
  Keep({Record::Kind::SetUserProperty, std::move(name), {}, value});
}

int64_t ProductAnalytics::UserPropertyCount(const std::string& name) const {
  auto it = _counters.find(name);
  return it == _counters.end() ? 0 : it->second;
}

void ProductAnalytics::Keep(Record record) {
  _records.push_back(std::move(record));
  if (_records.size() > MaxRecords) _records.pop_front();
}

}  // namespace host::sdk
