#pragma once
// The kit's small JSON writer for event bodies: maps keep their order, every text is escaped so that a body is
// always valid JSON. Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace QUV::Kit::DynamicScreens::Utils {

struct JsonValue;
using JsonList = std::vector<std::string>;
using JsonMap = std::vector<std::pair<std::string, JsonValue>>;

// Null, a whole number, a text, a list of texts or an ordered map.
struct JsonValue {
  std::variant<std::nullptr_t, int64_t, std::string, JsonList, JsonMap> value;

  JsonValue() : value(nullptr) {}
  JsonValue(std::nullptr_t) : value(nullptr) {}
  JsonValue(int v) : value(int64_t{v}) {}
  JsonValue(int64_t v) : value(v) {}
  JsonValue(std::string v) : value(std::move(v)) {}
  JsonValue(const char* v) : value(std::string(v)) {}
  JsonValue(JsonList v) : value(std::move(v)) {}
  JsonValue(JsonMap v) : value(std::move(v)) {}
  // None is written as null.
  JsonValue(const std::optional<std::string>& v) : value(nullptr) {
    if (v) value = *v;
  }
};

class SerializationUtils {
 public:
  static std::string Jsonify(const JsonValue& value);
  // A quoted JSON string; quote, backslash and every control character are escaped, and bytes that are not UTF-8
  // are replaced.
  static std::string Quote(std::string_view text);
  static std::string SerializeSimpleDictionary(const std::optional<JsonMap>& map);
  static std::string SerializeSimpleList(const std::optional<JsonList>& list);
  // A new random GUID, 36 lower-case characters with hyphens.
  static std::string GenerateUniqueId();
};

}  // namespace QUV::Kit::DynamicScreens::Utils
