// Any bytes: a parsed document or a FormatError, nothing else.
#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto json = host::io::ParseJson({reinterpret_cast<const char*>(data), size});
    (void)host::io::Dump(json);
    (void)host::io::FindMember(json, "Key");
  } catch (const host::FormatError&) {
  }
  return 0;
}
