/*
 * Converts a recording to and from its JSON object. Reading is strict: the first missing, mistyped
 * or out-of-range member raises FormatError, so the caller gets a complete record or none. Members
 * with other names are ignored. Both directions must use the same keys.
 */
#include "app/recordings/store/Performance.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace TreskScripts::Performance {
namespace {

// The reference points into the given object and is valid only as long as that object is.
const host::io::Json& Member(const host::io::Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end()) throw host::FormatError(std::string("performance record lacks \"") + key + "\"");
  return *it;
}

std::string Text(const host::io::Json& json, const char* key) {
  const auto& value = Member(json, key);
  if (!value.is_string()) throw host::FormatError(std::string("performance record's \"") + key + "\" is not text");
  return value.get<std::string>();
}

// Bounds are inclusive. A number written as 12.0 is refused as a float. For Duration, 3000000000
// parses as unsigned, exceeds 2147483647 and is refused before the signed conversion.
int64_t Integer(const host::io::Json& json, const char* key, int64_t low, int64_t high) {
  const auto& value = Member(json, key);
  if (!value.is_number_integer())
    throw host::FormatError(std::string("performance record's \"") + key + "\" is not an integer");
  // Unsigned values above the signed range would wrap.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high))
    throw host::FormatError(std::string("performance record's \"") + key + "\" is out of range");
  int64_t n = value.get<int64_t>();
  if (n < low || n > high) throw host::FormatError(std::string("performance record's \"") + key + "\" is out of range");
  return n;
}

}  // namespace

host::io::Json ToJson(const Performance& p) {
  host::io::Json json = host::io::Json::object();
  json["Id"] = p.Id;
  json["SamplePackId"] = p.SamplePackId;
  json["DisplayName"] = p.DisplayName;
  json["AudioFilePath"] = p.AudioFilePath;
  json["CreationTimestamp"] = p.CreationTimestamp;
  json["Duration"] = p.Duration;
  return json;
}

Performance PerformanceFromJson(const host::io::Json& json) {
  if (!json.is_object()) throw host::FormatError("performance record is not an object");
  // The values fill the fields in declaration order. The first four are all strings, so reordering
  // them in the struct would still compile but mix them up.
  return Performance{
      Text(json, "Id"),
      Text(json, "SamplePackId"),
      Text(json, "DisplayName"),
      Text(json, "AudioFilePath"),
      Integer(json, "CreationTimestamp", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()),
      static_cast<int32_t>(
          Integer(json, "Duration", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())),
  };
}

}  // namespace TreskScripts::Performance
