#pragma once
// The root file of a screen configuration: which navigation graph serves a placement, and where every page
// container's file lies. Plain data filled by the configuration reader. Any thread.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QUV::Kit::DynamicScreens {

// A JSON object of text values, in the order the file gives them (lookups take the first matching key).
using OrderedStringMap = std::vector<std::pair<std::string, std::string>>;

// The value of `key` in an ordered map, first match; none when absent.
const std::string* FindValue(const OrderedStringMap& map, std::string_view key);

struct NavigationPack {
  std::string uuid;  // reported with every flow
  OrderedStringMap placement_key_to_navigation_graph_uuid;
};

struct NavigationGraph {
  std::string uuid;
  std::string root_page_container_uuid;
  std::vector<std::string> requirements;  // what the graph needs from the app
  std::vector<std::string> capabilities;  // what it offers to the app's requirements
  OrderedStringMap navigation_target_to_page_container_uuid;
};

struct PageContainerMetadata {
  std::string uuid;
  std::vector<std::string> requirements;
  std::vector<std::string> capabilities;
  std::string filename;  // relative to the configuration folder
  std::string title;
};

struct DynamicConfiguration {
  std::string uuid;
  OrderedStringMap extra_keys;
  std::optional<NavigationPack> navigation_pack;
  std::vector<NavigationGraph> navigation_graphs;
  std::vector<PageContainerMetadata> page_containers;

  // Over every graph in order, each value once, first occurrence kept.
  std::vector<std::string> GetRequirements() const;
  std::vector<std::string> GetCapabilities() const;

  // First entry with that uuid; none when there is none.
  const NavigationGraph* FindNavigationGraph(std::string_view graphUuid) const;
  const PageContainerMetadata* FindPageContainer(std::string_view containerUuid) const;
};

}  // namespace QUV::Kit::DynamicScreens
