#pragma once
// The id list file: which recordings the store holds, in the order it holds them. Any thread.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace TreskScripts::Performance::Parser {

class RawCatalogPerformances {
 public:
  template <class Ids>
  explicit RawCatalogPerformances(const Ids& ids) : availablePerformancesIds(std::begin(ids), std::end(ids)) {}

  std::vector<std::string> GetAvailablePerformanceIds() const { return availablePerformancesIds; }

  // {"availablePerformancesIds": [...]}
  nlohmann::ordered_json ToJson() const;
  // Raises host::FormatError unless the object holds an array of texts under that member.
  static RawCatalogPerformances FromJson(const nlohmann::ordered_json& json);

 private:
  std::vector<std::string> availablePerformancesIds;
};

}  // namespace TreskScripts::Performance::Parser
