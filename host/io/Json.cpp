/*
 * Turns JSON text into a document under limits on bytes, nesting and array length, reads members
 * out of it with fallbacks, and writes documents back as compact text. ParseJson checks the size,
 * then lets the nlohmann parser feed its events to a JsonBuilder made for that one call, which
 * puts each value straight into the growing tree. Dump walks a tree recursively and formats floats
 * itself, leaving other scalars to the library. The typed getters all look members up through
 * FindMember, so they agree on how a key matches. Nothing is kept between calls.
 */
#include "host/io/Json.h"

#include "host/core/Errors.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace host::io {
namespace {

// Builds the document straight from the parser's events. The library's own builder looks up every key among the
// members already read, so a wide object from outside took quadratic time (100,000 members, 12 s); here an object
// past a few members gets an index of its keys, and the parse stays linear. A repeated key keeps its first place
// and takes the last value, as the library does.
class JsonBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit JsonBuilder(const JsonLimits& limits) : _maxDepth(limits.maxDepth), _maxArrayItems(limits.maxArrayItems) {}

  Json Take() && { return std::move(_root); }

  // The event handlers return true to let the parser go on; a refusal leaves by exception instead.
  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(number_integer_t value) { return Put(value); }
  bool number_unsigned(number_unsigned_t value) { return Put(value); }
  bool number_float(number_float_t value, const string_t&) { return Put(value); }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(size_t) { return Open(Json::value_t::object); }
  bool start_array(size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& name) {
    Frame& frame = _open.back();
    // Taking the ordered map as its underlying vector lets emplace_back below skip the map's own
    // search for the key.
    auto& members = static_cast<Json::object_t::Container&>(*frame.value->get_ptr<Json::object_t*>());
    if (size_t found = Find(frame, members, name); found != NotFound) {
      // The value that follows overwrites this member whole: {"a":1,"b":2,"a":3} becomes
      // {"a":3,"b":2}.
      _member = &members[found].second;
      return true;
    }
    members.emplace_back(std::move(name), nullptr);
    // Taken after emplace_back, which may have moved the members to new storage.
    _member = &members.back().second;
    if (members.size() == IndexFrom)
      Reindex(frame, members);
    else if (members.size() > IndexFrom)
      Insert(frame, members, members.size() - 1);
    return true;
  }

  [[noreturn]] bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    // A number too large for any type ("1e400") is malformed input as much as a missing bracket.
    throw FormatError(fmt::format("Malformed JSON: {}", e.what()));
  }

 private:
  using Members = Json::object_t::Container;
  static constexpr size_t NotFound = SIZE_MAX;
  // Below this many members a scan is cheaper than an index.
  static constexpr size_t IndexFrom = 16;

  // One container still open. The pointer stays good because a parent gains no item or member
  // until its open child has closed, so the vector holding the child does not reallocate
  // meanwhile.
  struct Frame {
    Json* value;
    std::vector<uint32_t> slots;  // open addressing: 0 is free, else the member's index + 1
  };

  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  static size_t Find(const Frame& frame, const Members& members, std::string_view key) {
    // No slots means the object is still under IndexFrom members, so scan them.
    if (frame.slots.empty()) {
      for (size_t i = 0; i < members.size(); ++i)
        if (members[i].first == key) return i;
      return NotFound;
    }
    // Table sizes are powers of two, so the mask wraps the probe. The probe ends because Insert
    // and Reindex leave at least half the slots free.
    size_t mask = frame.slots.size() - 1;
    for (size_t slot = Hash(key) & mask; frame.slots[slot] != 0; slot = (slot + 1) & mask)
      if (members[frame.slots[slot] - 1].first == key) return frame.slots[slot] - 1;
    return NotFound;
  }

  static void Insert(Frame& frame, const Members& members, size_t index) {
    // The new member is already in `members`, so a rebuild indexes it too. With 64 slots, members
    // 17 to 32 are inserted singly; the 33rd makes 66 > 64 and rebuilds to 256 slots.
    if (members.size() * 2 > frame.slots.size()) return Reindex(frame, members);
    size_t mask = frame.slots.size() - 1;
    size_t slot = Hash(members[index].first) & mask;
    while (frame.slots[slot] != 0) slot = (slot + 1) & mask;
    frame.slots[slot] = static_cast<uint32_t>(index + 1);
  }

  static void Reindex(Frame& frame, const Members& members) {
    // Growing to at least four slots a member leaves room for the count to double before the next
    // rebuild, which keeps the total work linear.
    size_t size = 64;
    while (size < members.size() * 4) size *= 2;
    frame.slots.assign(size, 0);
    for (size_t i = 0; i < members.size(); ++i) {
      size_t slot = Hash(members[i].first) & (size - 1);
      while (frame.slots[slot] != 0) slot = (slot + 1) & (size - 1);
      frame.slots[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  // Where the next value goes: the root, the end of the open array, or the member just named.
  Json* Place(Json value) {
    if (_open.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Json& container = *_open.back().value;
    if (container.is_array()) {
      // Checked before the push: with a limit of 2, the third item throws and is not stored.
      if (container.size() >= _maxArrayItems)
        throw FormatError(fmt::format("A JSON array holds more than the {} items allowed", _maxArrayItems));
      container.get_ptr<Json::array_t*>()->push_back(std::move(value));
      return &container.get_ptr<Json::array_t*>()->back();
    }
    *_member = std::move(value);
    // Set by the key event that comes before each member's value.
    return _member;
  }

  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json::value_t type) {
    // With a limit of 64, the 64th nested container opens and the 65th throws. A limit of 0 still
    // admits a lone scalar.
    if (static_cast<int>(_open.size()) >= _maxDepth)
      throw FormatError(fmt::format("JSON nests deeper than {} levels", _maxDepth));
    // Place runs before the push, while the back of _open is still the parent, so the empty
    // container lands there. The frame keeps the address inside the tree, not that of a temporary.
    _open.push_back({Place(Json(type)), {}});
    return true;
  }

  bool Close() {
    _open.pop_back();
    return true;
  }

  int _maxDepth;
  size_t _maxArrayItems;
  Json _root;
  std::vector<Frame> _open;  // the objects and arrays not yet closed, outermost first
  Json* _member = nullptr;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z alone, whatever the locale; bytes of non-ASCII characters must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void AppendNumber(std::string& out, double value) {
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  std::to_chars_result result;
  // 0.1f held as a double is 0.10000000149011612; it survives the round trip through float, so the
  // float overload writes "0.1". A double that needs more precision fails the comparison and is
  // written as a double.
  float narrow = static_cast<float>(value);
  if (static_cast<double>(narrow) == value)
    result = std::to_chars(buffer, buffer + sizeof buffer, narrow);
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer gives the length.
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // Keep the number a float when read back.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void Append(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ':';
        Append(out, member);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        Append(out, item);
      }
      out += ']';
      break;
    }
    // Containers are walked here, not dumped whole, so that floats at any depth reach
    // AppendNumber.
    case Json::value_t::number_float:
      AppendNumber(out, value.get<double>());
      break;
    default:
      out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

Json ParseJson(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw FormatError(fmt::format("JSON of {} bytes is over the {} allowed", text.size(), limits.maxBytes));
  JsonBuilder builder(limits);
  // The result needs no check: each handler returns true or throws, and a syntax error throws from
  // parse_error.
  Json::sax_parse(text.begin(), text.end(), &builder);
  return std::move(builder).Take();
}

std::string Dump(const Json& value) {
  std::string out;
  Append(out, value);
  return out;
}

void AppendMember(Json& object, std::string key, Json value) {
  if (object.is_null()) object = Json::object();
  // get_ref throws the library's type_error when `object` is neither null nor an object. Appending
  // may move the existing members, so pointers from FindMember do not outlast it.
  auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
  members.emplace_back(std::move(key), std::move(value));
}

const Json* FindMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  // The exact match is tried over the whole object first: in {"ID":1,"id":2}, "id" finds 2, while
  // "Id" falls through to the loop and finds 1.
  if (auto it = object.find(key); it != object.end()) return &*it;
  for (const auto& [name, member] : object.items())
    if (EqualIgnoringCase(name, key)) return &member;
  return nullptr;
}

std::string GetString(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* member = FindMember(object, key);
  // A member that is present but null also gives the fallback.
  return member && member->is_string() ? member->get<std::string>() : std::string(fallback);
}

int64_t GetInt(const Json& object, std::string_view key, int64_t fallback) {
  const Json* member = FindMember(object, key);
  if (!member) return fallback;
  if (member->is_number_integer()) return member->get<int64_t>();
  if (member->is_number_unsigned()) {
    auto value = member->get<uint64_t>();
    return value > static_cast<uint64_t>(INT64_MAX) ? fallback : static_cast<int64_t>(value);
  }
  return fallback;
}

double GetDouble(const Json& object, std::string_view key, double fallback) {
  const Json* member = FindMember(object, key);
  // Integers convert, so 5 gives 5.0; the string "5" gives the fallback.
  return member && member->is_number() ? member->get<double>() : fallback;
}

float GetFloat(const Json& object, std::string_view key, float fallback) {
  // The fallback passes through double and back unchanged, since a double holds every float
  // exactly.
  return static_cast<float>(GetDouble(object, key, fallback));
}

bool GetBool(const Json& object, std::string_view key, bool fallback) {
  const Json* member = FindMember(object, key);
  // Numbers are not taken as booleans: 1 gives the fallback.
  return member && member->is_boolean() ? member->get<bool>() : fallback;
}

}  // namespace host::io
