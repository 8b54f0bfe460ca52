/*
 * Separates the reporting of events, an interface, from the class that times and forwards them.
 * Each call takes a parameter record whose type fits the event's level, and the record holds the
 * ids that select a time mark. SendPlacementRequested and SendNavigationFlowStarted set the marks;
 * the other interface calls read them, so they have to come later for the same id. The two mark
 * tables are the sender's only changing state and have no lock, in line with use from one thread.
 */
#pragma once
// The "ds3_" analytics events of placements, flows, page containers, pages, embedded elements and account
// operations, handed to the host's event pipeline. Main thread.
#include "kits/dynamic-screens-kit/analytics/EventsSignatures.h"

#include <map>
#include <string>

namespace QUV::Kit::DynamicScreens {

class InquiriesHandler;

// Abstract, so callers can report events without depending on the handler or on how time is kept.
class IAnalyticsSender {
 public:
  using PlacementEventParams = EventsSignatures::PlacementEventParams;
  using NavigationFlowEventParams = EventsSignatures::NavigationFlowEventParams;
  using PageContainerEventParams = EventsSignatures::PageContainerEventParams;
  using PageEventParams = EventsSignatures::PageEventParams;
  using EmbeddedUiElementEventParams = EventsSignatures::EmbeddedUiElementEventParams;
  using OperationEventParams = EventsSignatures::OperationEventParams;

  virtual ~IAnalyticsSender() = default;
  // Events that measure time since a placement request or a flow start raise InvalidOperation, sending nothing,
  // when that request or flow was never marked.
  virtual void SendPlacementRequested(const PlacementEventParams& params) = 0;
  // Success, failure and retry click each measure from the SendPlacementRequested call with the
  // same request id; none of them moves that mark.
  virtual void SendPlacementRequestSuccess(const PlacementEventParams& params) = 0;
  virtual void SendPlacementRequestFailed(const PlacementEventParams& params) = 0;
  virtual void SendPlacementRetryButtonClicked(const PlacementEventParams& params) = 0;
  // Starts the clock for the flow id. Every event declared below, down to the login ones, needs
  // this call first with the same id.
  virtual void SendNavigationFlowStarted(const NavigationFlowEventParams& params) = 0;
  virtual void SendNavigationActionDone(const NavigationFlowEventParams& params, const std::string& from,
                                        const std::string& to) = 0;
  // The stop doesn't drop the flow's mark, so a later event with that flow id is still sent, timed
  // from the same start.
  virtual void SendNavigationFlowStopped(const NavigationFlowEventParams& params) = 0;
  virtual void SendPageContainerDisplayed(const PageContainerEventParams& params) = 0;
  // `oldId` is empty for the first slide.
  virtual void SendHorizontalContainerPageChanged(const PageContainerEventParams& params, int pageIndex,
                                                  int pagesQuantity, const std::string& oldId, const std::string& newId,
                                                  PageEventParams::PageLayerId layer) = 0;
  virtual void SendPageContainerDismissed(const PageContainerEventParams& params) = 0;
  // Page events carry placement, flow, container and page keys together, because each record type
  // extends the one before.
  virtual void SendPageDisplayed(const PageEventParams& params) = 0;
  virtual void SendPageDismissed(const PageEventParams& params) = 0;
  virtual void SendEmbeddedActionDone(const EmbeddedUiElementEventParams& params, const std::string& actionType,
                                      const std::string& actionValue) = 0;
  // Register and login calls send `authProvider` under the key auth_provider. The sender doesn't
  // check that a success or failure follows its start; only the flow's mark is required.
  virtual void SendRegisterStart(const OperationEventParams& params, const std::string& authProvider) = 0;
  virtual void SendRegisterSuccess(const OperationEventParams& params, const std::string& authProvider) = 0;
  virtual void SendRegisterFailure(const OperationEventParams& params, const std::string& authProvider) = 0;
  virtual void SendLoginStart(const OperationEventParams& params, const std::string& authProvider) = 0;
  virtual void SendLoginSuccess(const OperationEventParams& params, const std::string& authProvider) = 0;
  virtual void SendLoginFailure(const OperationEventParams& params, const std::string& authProvider) = 0;
};

// Keeps the marks in memory only, so a new sender knows none of the requests or flows an earlier
// one marked, and timed events for them raise InvalidOperation.
class AnalyticsSender final : public IAnalyticsSender {
 public:
  // Body keys placed right after the record's own keys; their values are milliseconds as text.
  static constexpr const char* PlacementDurationMeasurementKey = "elapsed_ms_since_placement_requested";
  static constexpr const char* NavigationFlowDurationMeasurementKey = "elapsed_ms_since_flow_started";

  // The host must outlive the sender.
  explicit AnalyticsSender(InquiriesHandler* inquiriesHandler);

  void SendPlacementRequested(const PlacementEventParams& params) override;
  void SendPlacementRequestSuccess(const PlacementEventParams& params) override;
  void SendPlacementRequestFailed(const PlacementEventParams& params) override;
  void SendPlacementRetryButtonClicked(const PlacementEventParams& params) override;
  void SendNavigationFlowStarted(const NavigationFlowEventParams& params) override;
  void SendNavigationActionDone(const NavigationFlowEventParams& params, const std::string& from,
                                const std::string& to) override;
  void SendNavigationFlowStopped(const NavigationFlowEventParams& params) override;
  void SendPageContainerDisplayed(const PageContainerEventParams& params) override;
  void SendHorizontalContainerPageChanged(const PageContainerEventParams& params, int pageIndex, int pagesQuantity,
                                          const std::string& oldId, const std::string& newId,
                                          PageEventParams::PageLayerId layer) override;
  void SendPageContainerDismissed(const PageContainerEventParams& params) override;
  void SendPageDisplayed(const PageEventParams& params) override;
  void SendPageDismissed(const PageEventParams& params) override;
  void SendEmbeddedActionDone(const EmbeddedUiElementEventParams& params, const std::string& actionType,
                              const std::string& actionValue) override;
  void SendRegisterStart(const OperationEventParams& params, const std::string& authProvider) override;
  void SendRegisterSuccess(const OperationEventParams& params, const std::string& authProvider) override;
  void SendRegisterFailure(const OperationEventParams& params, const std::string& authProvider) override;
  void SendLoginStart(const OperationEventParams& params, const std::string& authProvider) override;
  void SendLoginSuccess(const OperationEventParams& params, const std::string& authProvider) override;
  void SendLoginFailure(const OperationEventParams& params, const std::string& authProvider) override;

  // Sends a ready-made value as it is, with no duration added and no check that it is JSON.
  void SendEvent(const std::string& eventType, const std::string& eventValue);
  void SendEvent(const std::string& eventType, const std::optional<Utils::JsonMap>& body);

  // Marking a known id again replaces its time, so later durations count from the newest mark.
  void MarkPlacementRequestTime(const std::string& id);
  void MarkFlowStartTime(const std::string& id);
  // Whole milliseconds since the mark; InvalidOperation for an id never marked.
  int64_t ReadTimeSincePlacementRequestTime(const std::string& id) const;
  int64_t ReadTimeSinceFlowStartTime(const std::string& id) const;

 private:
  void SendPlacementEvent(const char* eventType, const PlacementEventParams& params);
  // `extra` keys follow the duration. Taking the base record lets container, page, element and
  // operation records all pass through here.
  void SendFlowEvent(const char* eventType, const NavigationFlowEventParams& params, Utils::JsonMap extra = {});
  void SendOperationEvent(const char* eventType, const OperationEventParams& params, const std::string& provider);
  // The stored mark; InvalidOperation for an id never marked.
  double GetPlacementRequestTime(const std::string& id) const;
  double GetFlowStartTime(const std::string& id) const;

  // Not owned, and used without a null test, so it must be valid for each send.
  InquiriesHandler* _inquiriesHandler;
  // Seconds on the host's monotonic clock; one entry per request or flow of the process's life.
  std::map<std::string, double, std::less<>> _placementRequestTimes;
  // Keyed by flow id. Records with no flow id share the entry under the empty string, where the
  // latest start wins.
  std::map<std::string, double, std::less<>> _flowsStartTimes;
};

}  // namespace QUV::Kit::DynamicScreens
