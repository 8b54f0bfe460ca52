#pragma once
// JSON from outside is parsed with bounds; JSON we write keeps floats short. Any thread.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::io {

using Json = nlohmann::ordered_json;

struct JsonLimits {
  size_t maxBytes = size_t{64} << 20;
  int maxDepth = 64;  // nested objects and arrays
  // Items in any one array: a reader that knows how long its lists may be refuses a longer one while it is read,
  // before the whole document is built from it.
  size_t maxArrayItems = SIZE_MAX;
};

// FormatError, naming the position, on malformed, too deep or too big input.
Json ParseJson(std::string_view text, const JsonLimits& limits = {});

// Compact text. A number that is exactly a float (as every float stored into a Json is) is written in the shortest
// form that reads back to that float, so 0.1f gives "0.1"; other numbers in the shortest form that reads back to
// the same double. Integral floats keep a ".0". Invalid UTF-8 in strings is replaced, never raised.
std::string Dump(const Json& value);

// Adds a member at the end of `object` (made an object when null) in constant time, for a writer whose keys are
// distinct already (the keys of a map): the library's own insertion searches every member first, which makes a
// wide object cost quadratic time to build.
void AppendMember(Json& object, std::string key, Json value);

// The member of an object by exact key, else the first whose key matches ignoring ASCII case; null when there is
// none or `object` is not an object.
const Json* FindMember(const Json& object, std::string_view key);

// Typed members with a fallback for a missing member or one of another type. Integers accept only integral
// numbers; floats accept any number.
std::string GetString(const Json& object, std::string_view key, std::string_view fallback = {});
int64_t GetInt(const Json& object, std::string_view key, int64_t fallback = 0);
double GetDouble(const Json& object, std::string_view key, double fallback = 0);
float GetFloat(const Json& object, std::string_view key, float fallback = 0);
bool GetBool(const Json& object, std::string_view key, bool fallback = false);

}  // namespace host::io
