/*
 * Maps the view kind named in a configuration to the matching template held by the graph.
 */
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"

#include "host/core/Log.h"

#include <array>
#include <utility>

namespace QUV::Kit::DynamicScreens {

const ElementTemplate* AssetsGraph::ChooseTemplate(std::string_view viewType) const {
  // Names match exactly, including case. The pointers refer to this graph's own members, so a
  // result is valid only while the graph lives, and it may point to a template nobody has filled.
  const std::array<std::pair<std::string_view, const ElementTemplate*>, 9> kinds{{
      {"checkbox", &checkboxElement},
      {"textfield", &textFieldElement},
      {"button", &buttonElement},
      {"customView", &customElement},
      {"image", &imageElement},
      {"slideIndicator", &slideIndicatorElement},
      {"video", &videoElement},
      {"view", &viewElement},
      {"label", &textElement},
  }};
  for (const auto& [kind, element] : kinds) {
    if (kind == viewType) return element;
  }
  host::log::Error("Unknown view type {}", viewType);
  return nullptr;
}

}  // namespace QUV::Kit::DynamicScreens
