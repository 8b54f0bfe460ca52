#pragma once
// The records of a recording: the one the recorder hands over after encoding, and the one the store keeps.
// Plain values, copied when passed; any thread.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace TreskScripts::Performance {

// A just-encoded recording on its way into the store; never stored itself.
struct PendingPerformance {
  std::string Id;
  std::string SamplePackId;
  int32_t Duration = 0;  // whole seconds, rounded up by the recorder
  std::string DisplayName;

  bool operator==(const PendingPerformance&) const = default;
};

// One saved recording. Never changed in place: a rename makes a new record.
struct Performance {
  std::string Id;
  std::string SamplePackId;
  std::string DisplayName;
  std::string AudioFilePath;      // absolute, on this device
  int64_t CreationTimestamp = 0;  // Unix milliseconds at which the store saved it
  int32_t Duration = 0;           // whole seconds

  bool operator==(const Performance&) const = default;
};

// The record file's object, members in field order.
nlohmann::ordered_json ToJson(const Performance& performance);
// Raises host::FormatError when a member is missing or of another type, or the duration does not fit.
Performance PerformanceFromJson(const nlohmann::ordered_json& json);

}  // namespace TreskScripts::Performance
