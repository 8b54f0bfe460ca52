#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"

#include "host/io/RandomId.h"

#include <fmt/format.h>

namespace QUV::Kit::DynamicScreens::Utils {

std::string SerializationUtils::Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string SerializationUtils::Jsonify(const JsonValue& value) {
  struct Writer {
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return Quote(v); }
    std::string operator()(const JsonList& v) const { return SerializeSimpleList(v); }
    std::string operator()(const JsonMap& v) const { return SerializeSimpleDictionary(v); }
  };
  return std::visit(Writer{}, value.value);
}

std::string SerializationUtils::SerializeSimpleDictionary(const std::optional<JsonMap>& map) {
  if (!map) return "null";
  std::string out = "{";
  for (const auto& [key, value] : *map) {
    if (out.size() > 1) out += ',';
    out += Quote(key);
    out += ':';
    out += Jsonify(value);
  }
  return out + "}";
}

std::string SerializationUtils::SerializeSimpleList(const std::optional<JsonList>& list) {
  if (!list) return "null";
  std::string out = "[";
  for (const auto& item : *list) {
    if (out.size() > 1) out += ',';
    out += Quote(item);
  }
  return out + "]";
}

std::string SerializationUtils::GenerateUniqueId() { return host::io::RandomUuid(); }

}  // namespace QUV::Kit::DynamicScreens::Utils
