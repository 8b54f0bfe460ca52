/*
 * Looks up entries and merges lists of the root configuration by plain linear scans. Lookups
 * return pointers into the scanned vectors, so a result is valid only while its configuration
 * lives and those vectors stay unchanged.
 */
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"

#include <algorithm>

namespace QUV::Kit::DynamicScreens {

namespace {

// The member pointer picks which list to merge, so both getters share one loop.
template <class Member>
std::vector<std::string> UnionOverGraphs(const std::vector<NavigationGraph>& graphs, Member member) {
  std::vector<std::string> all;
  for (const auto& graph : graphs) {
    for (const auto& value : graph.*member) {
      // Searching the result keeps first-seen order: [a, b] and [b, c] give a, b, c.
      if (std::find(all.begin(), all.end(), value) == all.end()) all.push_back(value);
    }
  }
  return all;
}

}  // namespace

const std::string* FindValue(const OrderedStringMap& map, std::string_view key) {
  for (const auto& [k, v] : map) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::vector<std::string> DynamicConfiguration::GetRequirements() const {
  return UnionOverGraphs(navigation_graphs, &NavigationGraph::requirements);
}

std::vector<std::string> DynamicConfiguration::GetCapabilities() const {
  return UnionOverGraphs(navigation_graphs, &NavigationGraph::capabilities);
}

const NavigationGraph* DynamicConfiguration::FindNavigationGraph(std::string_view graphUuid) const {
  for (const auto& graph : navigation_graphs) {
    // Compared exactly, so a uuid in another letter case is not found.
    if (graph.uuid == graphUuid) return &graph;
  }
  return nullptr;
}

const PageContainerMetadata* DynamicConfiguration::FindPageContainer(std::string_view containerUuid) const {
  for (const auto& container : page_containers) {
    if (container.uuid == containerUuid) return &container;
  }
  return nullptr;
}

}  // namespace QUV::Kit::DynamicScreens
