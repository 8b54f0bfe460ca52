#pragma once
// The product-analytics SDK's stand-in. It sends nothing: every call is kept, in order, in a bounded list that
// tests and the debug console read. Instances are registered by project id in the running host. Main thread.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host::sdk {

class ProductAnalytics {
 public:
  using Value = std::variant<std::string, int64_t, bool, std::vector<std::string>>;
  using Properties = std::vector<std::pair<std::string, Value>>;

  struct Record {
    enum class Kind { Event, IncrementUserProperty, SetUserProperty };
    Kind kind = Kind::Event;
    std::string name;
    Properties properties{};  // events only
    Value value{};            // user properties only
  };

  // The instance registered under `projectId`, made on first use.
  static ProductAnalytics& Instance(const std::string& projectId);

  void SetTrackingSessionEvents(bool enabled) { _sessionEvents = enabled; }
  void UseAdvertisingIdForDeviceId() { _useAdvertisingId = true; }
  void Initialize(std::string apiKey);
  bool Initialized() const { return !_apiKey.empty(); }
  bool TracksSessionEvents() const { return _sessionEvents; }
  bool UsesAdvertisingId() const { return _useAdvertisingId; }

  void LogEvent(std::string name, Properties properties = {});
  void IncrementUserProperty(std::string name, int64_t by);
  void SetUserProperty(std::string name, bool value);

  const std::deque<Record>& Records() const { return _records; }
  // The running totals of the numeric user properties, as the service would hold them.
  int64_t UserPropertyCount(const std::string& name) const;

  static constexpr size_t MaxRecords = 512;

 private:
  void Keep(Record record);

  std::string _apiKey;
  bool _sessionEvents = false;
  bool _useAdvertisingId = false;
  std::deque<Record> _records;
  std::map<std::string, int64_t> _counters;
};

}  // namespace host::sdk
