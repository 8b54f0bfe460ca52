// Any bytes: a parsed document or a FormatError, nothing else, in time linear in the text. A short input never
// holds a wide object or a deep nest, where parsers go quadratic or overflow their stack, so each short input is
// also read as the value of thousands of members, some keys repeated, and inside nests just within and just past
// the depth bound, and as the items of a long array. Each is also read with a bound on array items, and whatever
// that read gives holds no array past it. libFuzzer's time-out catches a parse that is not linear.
#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace {

void Parse(std::string_view text) {
  try {
    auto json = host::io::ParseJson(text);
    (void)host::io::Dump(json);
    (void)host::io::FindMember(json, "Key");
  } catch (const host::FormatError&) {
  }
}

// Whether every array in `json` holds at most `bound` items.
bool Within(const host::io::Json& json, size_t bound) {
  if (json.is_array() && json.size() > bound) return false;
  if (json.is_structured())
    for (const auto& item : json)
      if (!Within(item, bound)) return false;
  return true;
}

void ParseBounded(std::string_view text, size_t bound) {
  try {
    if (!Within(host::io::ParseJson(text, {.maxArrayItems = bound}), bound)) __builtin_trap();
  } catch (const host::FormatError&) {
  }
}

std::string Long(std::string_view value, size_t items) {
  std::string text = "[";
  for (size_t i = 0; i < items; ++i) {
    if (i) text += ',';
    text += value;
  }
  return text + "]";
}

std::string Wide(std::string_view value, size_t members, size_t distinctKeys) {
  std::string text = "{";
  for (size_t i = 0; i < members; ++i) {
    if (i) text += ',';
    text += "\"k" + std::to_string(i % distinctKeys) + "\":";
    text += value;
  }
  return text + "}";
}

std::string Deep(std::string_view value, int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(value) +
         std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Parse(text);
  if (size == 0) return 0;
  const size_t bound = data[0] % 8;  // from no item to a few
  ParseBounded(text, bound);
  if (size > 64) return 0;
  size_t distinct = 1 + static_cast<size_t>(data[0]) * 97;  // from one key repeated to every key its own
  Parse(Wide(text, 20000, distinct));
  const std::string items = Long(text, 20000);
  Parse(items);
  ParseBounded(items, distinct);
  Parse(Deep(text, host::io::JsonLimits{}.maxDepth - 1));
  Parse(Deep(text, host::io::JsonLimits{}.maxDepth + 1));
  return 0;
}
