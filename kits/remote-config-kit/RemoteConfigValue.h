#pragma once
// A resolved configuration value and where it is kept. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QUV::Kit::RemoteConfigKit {

struct RemoteConfigValue {
  std::string key;
  std::string value;
  // Local date and time of storing, "MM/dd/yyyy HH:mm:ss" (24-hour), as every reader of the file expects.
  std::string updateDate;
  // True when `value` is the caller's default, not a service answer.
  bool local = false;

  RemoteConfigValue() = default;
  RemoteConfigValue(std::string key, std::string value, std::string updateDate, bool local)
      : key(std::move(key)), value(std::move(value)), updateDate(std::move(updateDate)), local(local) {}
  bool operator==(const RemoteConfigValue&) const = default;
};

// "MM/dd/yyyy HH:mm:ss" of the local time at `wallMillis` (UTC milliseconds since 1970).
std::string FormatInvariantDate(int64_t wallMillis);
// The UTC milliseconds of such a text read as local time; none for any other text.
std::optional<int64_t> ParseInvariantDate(std::string_view text);

class RemoteConfigStorage {
 public:
  virtual ~RemoteConfigStorage() = default;
  virtual std::optional<RemoteConfigValue> GetSavedValue(std::string_view key) const = 0;
  virtual std::vector<RemoteConfigValue> GetAllSavedValues() const = 0;
  // Keeps it under its key, replacing an earlier value in its place.
  virtual void SaveValue(const RemoteConfigValue& value) = 0;
  virtual bool DeleteValue(std::string_view key) = 0;
};

}  // namespace QUV::Kit::RemoteConfigKit
