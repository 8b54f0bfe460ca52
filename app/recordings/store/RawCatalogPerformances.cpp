/*
 * Converts the id list to and from its JSON object, keeping the order of the ids and refusing a
 * malformed list as a whole.
 */
#include "app/recordings/store/RawCatalogPerformances.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

namespace TreskScripts::Performance::Parser {

namespace {
constexpr const char* IdsMember = "availablePerformancesIds";
}

host::io::Json RawCatalogPerformances::ToJson() const {
  host::io::Json json = host::io::Json::object();
  json[IdsMember] = availablePerformancesIds;
  return json;
}

RawCatalogPerformances RawCatalogPerformances::FromJson(const host::io::Json& json) {
  // Anything but an object takes the end iterator, so a wrong root and a missing member fail in
  // the same test.
  auto it = json.is_object() ? json.find(IdsMember) : json.end();
  if (it == json.end() || !it->is_array()) throw host::FormatError("performance id list lacks its array of ids");
  std::vector<std::string> ids;
  for (const auto& id : *it) {
    // One bad entry refuses everything, so no caller mistakes a shortened list for the full one.
    if (!id.is_string()) throw host::FormatError("performance id list holds a value that is not text");
    ids.push_back(id.get<std::string>());
  }
  return RawCatalogPerformances(ids);
}

}  // namespace TreskScripts::Performance::Parser
