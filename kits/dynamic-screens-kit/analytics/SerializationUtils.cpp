/*
 * Writes JSON text without spaces, recursing through nested maps. Jsonify picks the writer for a
 * value's type, the map and list writers pass their texts through Quote, and Quote checks each
 * non-ASCII sequence with Utf8SequenceLength, so one bad byte can't spoil a whole body. Repeated
 * map keys are written as they come, and no state is kept between calls.
 */
#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"

#include "host/io/RandomId.h"

#include <fmt/format.h>

namespace QUV::Kit::DynamicScreens::Utils {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte at once, so the caller must pass a non-empty view.
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // bounds of the second byte
  // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    // A second byte above 0x8f would go past U+10FFFF, the last code point.
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // The size is tested first, so byte(1) isn't read past the end of a cut-off sequence.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

}  // namespace

std::string SerializationUtils::Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // Bytes that are not UTF-8 would make the body unreadable: each becomes the replacement character.
      const size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // Only this one byte is consumed: e2 82 followed by 'A' gives two replacement characters,
        // then A.
        out += "\ufffd";
      } else {
        out += text.substr(i, length);
        // The loop's ++i takes the last byte: for a 3-byte sequence, i moves by 2 here and by 1
        // there.
        i += length - 1;
      }
      continue;
    }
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
  // A new alternative in JsonValue needs its own overload here: a double, for example, would
  // otherwise convert to int64_t and lose its fraction.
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
    // Longer than the opening brace means an entry is already written, so no comma leads or
    // trails.
    if (out.size() > 1) out += ',';
    out += Quote(key);
    out += ':';
    out += Jsonify(value);
  }
  return out + "}";
}

std::string SerializationUtils::SerializeSimpleList(const std::optional<JsonList>& list) {
  // None gives null, while an empty list gives [].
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
