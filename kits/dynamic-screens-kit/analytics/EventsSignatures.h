/*
 * Carries an event's data from the code that reports it to the sender, which asks the record for
 * its keys through FormatToDict. The records form a chain of ever narrower scope: placement, flow,
 * page container, page, embedded element, with operations branching off at the flow. A record of a
 * deeper type can thus be passed wherever a flow record is expected. The request id and flow id
 * are public, and the sender also uses them to find start times.
 */
#pragma once
// The parameter records of the kit's analytics events; each adds its keys after those of its base. Main thread.
#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"

#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens::EventsSignatures {

using Text = std::optional<std::string>;  // none is written as null

class IEventParams {
 public:
  virtual ~IEventParams() = default;
  // The overrides build a new map on each call, so the sender can append to it without changing
  // the record.
  virtual Utils::JsonMap FormatToDict() const = 0;
};

class PlacementEventParams : public IEventParams {
 public:
  PlacementEventParams(Text placementKey, Text placementRequestId)
      : _placementKey(std::move(placementKey)), PlacementRequestId(std::move(placementRequestId)) {}
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _placementKey;

 public:
  // Selects the placement's time mark; changing it after the request was reported would make later
  // events look up another mark.
  Text PlacementRequestId;
};

class NavigationFlowEventParams : public PlacementEventParams {
 public:
  NavigationFlowEventParams(Text placementKey, Text placementRequestId, Text navigationPackId, Text navigationGraphId,
                            Text navigationFlowId)
      : PlacementEventParams(std::move(placementKey), std::move(placementRequestId)),
        _navigationPackId(std::move(navigationPackId)),
        _navigationGraphId(std::move(navigationGraphId)),
        NavigationFlowId(std::move(navigationFlowId)) {}
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _navigationPackId;
  Text _navigationGraphId;

 public:
  // Selects the flow's start mark for every event built on this record, page and operation events
  // included.
  Text NavigationFlowId;
};

class PageContainerEventParams : public NavigationFlowEventParams {
 public:
  PageContainerEventParams(Text placementKey, Text placementRequestId, Text navigationPackId, Text navigationGraphId,
                           Text navigationFlowId, Text pageContainerId, PageContainerType pageContainerType)
      : NavigationFlowEventParams(std::move(placementKey), std::move(placementRequestId), std::move(navigationPackId),
                                  std::move(navigationGraphId), std::move(navigationFlowId)),
        _pageContainerId(std::move(pageContainerId)),
        _pageContainerType(pageContainerType) {}
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _pageContainerId;
  // Kept as an enum and turned into text only when the map is built, so a value outside the enum
  // raises std::out_of_range at that point.
  PageContainerType _pageContainerType;
};

class PageEventParams : public PageContainerEventParams {
 public:
  // Sent as "static" or "moving" with a container's page change; the record itself doesn't store
  // it.
  enum class PageLayerId { Static, Moving };

  PageEventParams(Text placementKey, Text placementRequestId, Text navigationPackId, Text navigationGraphId,
                  Text navigationFlowId, Text pageContainerId, PageContainerType pageContainerType, Text pageId,
                  std::optional<std::vector<std::string>> pageCapabilities)
      : PageContainerEventParams(std::move(placementKey), std::move(placementRequestId), std::move(navigationPackId),
                                 std::move(navigationGraphId), std::move(navigationFlowId), std::move(pageContainerId),
                                 pageContainerType),
        _pageId(std::move(pageId)),
        _pageCapabilities(std::move(pageCapabilities)) {}
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _pageId;
  // None and an empty list differ on the wire: the texts "null" and "[]".
  std::optional<std::vector<std::string>> _pageCapabilities;
};

// Adds only the element id to a full page record, so an element event needs its page's data too.
class EmbeddedUiElementEventParams : public PageEventParams {
 public:
  EmbeddedUiElementEventParams(Text placementKey, Text placementRequestId, Text navigationPackId,
                               Text navigationGraphId, Text navigationFlowId, Text pageContainerId,
                               PageContainerType pageContainerType, Text pageId,
                               std::optional<std::vector<std::string>> pageCapabilities, Text embeddedElementId)
      : PageEventParams(std::move(placementKey), std::move(placementRequestId), std::move(navigationPackId),
                        std::move(navigationGraphId), std::move(navigationFlowId), std::move(pageContainerId),
                        pageContainerType, std::move(pageId), std::move(pageCapabilities)),
        _embeddedElementId(std::move(embeddedElementId)) {}
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _embeddedElementId;
};

// Extends the flow record, not the page one: the container and page where the chain began travel
// as origin ids, and there is no page_id key.
class OperationEventParams : public NavigationFlowEventParams {
 public:
  OperationEventParams(Text placementKey, Text placementRequestId, Text navigationPackId, Text navigationGraphId,
                       Text navigationFlowId, Text operationId, const OperationChainMetadata& chain,
                       int operationChainIndex);
  Utils::JsonMap FormatToDict() const override;

 private:
  Text _operationId;
  Text _operationChainId;
  int _operationChainIndex;
  // Already the wire text, "user" or "background", since the constructor converts it.
  Text _operationChainOrigin;
  Text _operationChainOriginPageContainer;
  Text _operationChainOriginPage;
};

// Wire texts; std::out_of_range for a value outside the enum.
std::string FormatPageContainerType(PageContainerType type);
std::string FormatOperationChainOrigin(OperationChainOriginType type);
std::string FormatPageLayer(PageEventParams::PageLayerId layer);

}  // namespace QUV::Kit::DynamicScreens::EventsSignatures
