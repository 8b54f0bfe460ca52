/*
 * Turns a language file's JSON into a list of key and value pairs, all or nothing: the first bad
 * item throws and no partial data is returned.
 */
#include "kits/localization-kit/LocalizationData.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

namespace QUV::Kit::LocalizationKit {

LocalizationData LocalizationData::Parse(std::string_view json) {
  auto document = host::io::ParseJson(json);
  // A document that is not an object gets the end iterator, so one test covers it and a missing
  // "items".
  auto items = document.is_object() ? document.find("items") : document.end();
  if (items == document.end() || !items->is_array())
    throw host::FormatError("A language file must be an object with an array \"items\"");
  LocalizationData data;
  std::unordered_set<std::string> seen;
  for (const auto& item : *items) {
    auto key = item.is_object() ? item.find("key") : item.end();
    auto value = item.is_object() ? item.find("value") : item.end();
    // Each earlier item was added, so the list's size is this item's index from zero: a bad third
    // item is reported as 2.
    if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string())
      throw host::FormatError(fmt::format("Item {} of a language file is not a key and a value", data.items.size()));
    if (!seen.insert(key->get<std::string>()).second)
      throw host::FormatError(fmt::format("The key \"{}\" occurs twice in a language file", key->get<std::string>()));
    data.items.push_back({key->get<std::string>(), value->get<std::string>()});
  }
  return data;
}

}  // namespace QUV::Kit::LocalizationKit
