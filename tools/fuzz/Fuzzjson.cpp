// Any bytes: a parsed document or a FormatError, nothing else, in time linear in the text. A short input never
// holds a wide object or a deep nest, where parsers go quadratic or overflow their stack, so each short input is
// also read as the value of thousands of members, some keys repeated, and inside nests just within and just past
// the depth bound. libFuzzer's time-out catches a parse that is not linear.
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
  if (size == 0 || size > 64) return 0;
  size_t distinct = 1 + static_cast<size_t>(data[0]) * 97;  // from one key repeated to every key its own
  Parse(Wide(text, 20000, distinct));
  Parse(Deep(text, host::io::JsonLimits{}.maxDepth - 1));
  Parse(Deep(text, host::io::JsonLimits{}.maxDepth + 1));
  return 0;
}
