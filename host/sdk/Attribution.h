#pragma once
// The attribution SDK's stand-in: once started it has an id for the installation, and it keeps the events it is
// given in a bounded list. It sends nothing. One per running host. Main thread.
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace host::sdk {

class Attribution {
 public:
  static Attribution& Get();

  void SetDebugLogging(bool enabled) { _debug = enabled; }
  void SetHost(const std::string& hostPrefix, std::string hostName);
  void Init(std::string devKey);
  void SetCustomerUserId(std::string id) { _customerUserId = std::move(id); }
  // Makes the installation's id, when there is a developer key; without Init it stays absent.
  void Start();

  // None until started.
  const std::optional<std::string>& AttributionId() const { return _id; }
  const std::string& CustomerUserId() const { return _customerUserId; }
  const std::string& HostName() const { return _host; }
  bool Started() const { return _started; }

  struct Record {
    std::string name;
    std::map<std::string, std::string> values;
  };
  void LogEvent(std::string name, std::map<std::string, std::string> values = {});
  const std::deque<Record>& Events() const { return _events; }
  static constexpr size_t MaxEvents = 256;

 private:
  bool _debug = false;
  bool _started = false;
  std::string _devKey;
  std::string _host;
  std::string _customerUserId;
  std::optional<std::string> _id;
  std::deque<Record> _events;
};

}  // namespace host::sdk
