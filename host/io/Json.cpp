#include "host/io/Json.h"

#include "host/core/Errors.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace host::io {
namespace {

struct TooDeep {};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  std::to_chars_result result;
  float narrow = static_cast<float>(value);
  if (static_cast<double>(narrow) == value)
    result = std::to_chars(buffer, buffer + sizeof buffer, narrow);
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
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
  int maxDepth = limits.maxDepth;
  auto guard = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) && depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), guard);
  } catch (const TooDeep&) {
    throw FormatError(fmt::format("JSON nests deeper than {} levels", maxDepth));
  } catch (const Json::parse_error& e) {
    throw FormatError(fmt::format("Malformed JSON: {}", e.what()));
  } catch (const Json::out_of_range& e) {
    // A number too large for any type ("1e400") is malformed input as much as a missing bracket.
    throw FormatError(fmt::format("Malformed JSON: {}", e.what()));
  }
}

std::string Dump(const Json& value) {
  std::string out;
  Append(out, value);
  return out;
}

const Json* FindMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  if (auto it = object.find(key); it != object.end()) return &*it;
  for (const auto& [name, member] : object.items())
    if (EqualIgnoringCase(name, key)) return &member;
  return nullptr;
}

std::string GetString(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* member = FindMember(object, key);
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
  return member && member->is_number() ? member->get<double>() : fallback;
}

float GetFloat(const Json& object, std::string_view key, float fallback) {
  return static_cast<float>(GetDouble(object, key, fallback));
}

bool GetBool(const Json& object, std::string_view key, bool fallback) {
  const Json* member = FindMember(object, key);
  return member && member->is_boolean() ? member->get<bool>() : fallback;
}

}  // namespace host::io
