/*
 * Turns the event records into ordered key-value maps and the enums into their wire texts. Each
 * derived FormatToDict starts from its base's map and appends its own keys, so a page event lists
 * placement, flow, container and page keys in that order. A missing text stays in the map as null
 * rather than being left out, so each record type yields a fixed set of keys.
 */
#include "kits/dynamic-screens-kit/analytics/EventsSignatures.h"

#include <stdexcept>

namespace QUV::Kit::DynamicScreens::EventsSignatures {

using Utils::JsonMap;

std::string FormatPageContainerType(PageContainerType type) {
  switch (type) {
    case PageContainerType::SinglePageContainer:
      return "sp_container";
    case PageContainerType::HorizontalMultiPagesContainer:
      return "hmp_container";
  }
  // The switch has no default, so a compiler can warn when a new enumerator lacks a text; this
  // line is reached only by a value outside the enum.
  throw std::out_of_range("pageContainerType");
}

std::string FormatOperationChainOrigin(OperationChainOriginType type) {
  switch (type) {
    case OperationChainOriginType::User:
      return "user";
    case OperationChainOriginType::Background:
      return "background";
  }
  throw std::out_of_range("operationChainOriginType");
}

std::string FormatPageLayer(PageEventParams::PageLayerId layer) {
  switch (layer) {
    case PageEventParams::PageLayerId::Static:
      return "static";
    case PageEventParams::PageLayerId::Moving:
      return "moving";
  }
  throw std::out_of_range("pageLayerId");
}

JsonMap PlacementEventParams::FormatToDict() const {
  return {{"placement_key", _placementKey}, {"placement_request_id", PlacementRequestId}};
}

JsonMap NavigationFlowEventParams::FormatToDict() const {
  // The qualified call is needed: a plain FormatToDict() would dispatch back to the override and
  // recurse without end.
  JsonMap map = PlacementEventParams::FormatToDict();
  map.emplace_back("navigation_pack_id", _navigationPackId);
  map.emplace_back("navigation_graph_id", _navigationGraphId);
  map.emplace_back("navigation_flow_id", NavigationFlowId);
  return map;
}

JsonMap PageContainerEventParams::FormatToDict() const {
  JsonMap map = NavigationFlowEventParams::FormatToDict();
  map.emplace_back("page_container_id", _pageContainerId);
  map.emplace_back("page_container_type", FormatPageContainerType(_pageContainerType));
  return map;
}

// Capabilities "a" and "b" become the text ["a","b"], whose quotes are escaped when the body is
// written. With no list the value is the text "null", in quotes, not a JSON null.
JsonMap PageEventParams::FormatToDict() const {
  JsonMap map = PageContainerEventParams::FormatToDict();
  map.emplace_back("page_id", _pageId);
  // The list travels as the text of a JSON array inside a string value.
  map.emplace_back("page_capabilities", Utils::SerializationUtils::SerializeSimpleList(_pageCapabilities));
  return map;
}

JsonMap EmbeddedUiElementEventParams::FormatToDict() const {
  JsonMap map = PageEventParams::FormatToDict();
  map.emplace_back("embedded_view_id", _embeddedElementId);
  return map;
}

// Copies what it needs from the chain, so the record doesn't depend on it afterwards. The origin
// becomes text here, so an origin type outside the enum raises std::out_of_range at construction
// rather than when the event is sent.
OperationEventParams::OperationEventParams(Text placementKey, Text placementRequestId, Text navigationPackId,
                                           Text navigationGraphId, Text navigationFlowId, Text operationId,
                                           const OperationChainMetadata& chain, int operationChainIndex)
    : NavigationFlowEventParams(std::move(placementKey), std::move(placementRequestId), std::move(navigationPackId),
                                std::move(navigationGraphId), std::move(navigationFlowId)),
      _operationId(std::move(operationId)),
      _operationChainId(chain.Id),
      _operationChainIndex(operationChainIndex),
      _operationChainOrigin(FormatOperationChainOrigin(chain.Origin.Type)),
      _operationChainOriginPageContainer(chain.Origin.PageContainer),
      _operationChainOriginPage(chain.Origin.Page) {}

JsonMap OperationEventParams::FormatToDict() const {
  JsonMap map = NavigationFlowEventParams::FormatToDict();
  map.emplace_back("operation_id", _operationId);
  map.emplace_back("operation_chain_id", _operationChainId);
  // Sent as text: index 2 is written as "2".
  map.emplace_back("operation_chain_index", std::to_string(_operationChainIndex));
  map.emplace_back("operation_chain_origin", _operationChainOrigin);
  map.emplace_back("operation_chain_origin_page_container_id", _operationChainOriginPageContainer);
  map.emplace_back("operation_chain_origin_page_id", _operationChainOriginPage);
  return map;
}

}  // namespace QUV::Kit::DynamicScreens::EventsSignatures
