/*
 * Turns typed event records into JSON bodies and hands them, each under a fixed event name, to the
 * InquiriesHandler. A placement request or a flow start stores the clock's time under its id, and
 * later events for that id carry the milliseconds since then. The public Send methods pick the
 * name and any extra keys; SendPlacementEvent and SendFlowEvent build the body as record keys,
 * duration, then extras; the SendEvent overloads serialize and forward it. The start event for an
 * id therefore has to come before the events that measure from it.
 */
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"

#include <cmath>

namespace QUV::Kit::DynamicScreens {

using Utils::JsonMap;
using Utils::SerializationUtils;

namespace {

double Now() { return host::Host::Current().Clock().Seconds(); }

// Looks a mark up with find, not operator[], which would insert 0.0 for an unknown id and yield a
// meaningless duration. A miss raises InvalidOperation with the id appended to the given text.
double Mark(const std::map<std::string, double, std::less<>>& marks, const std::string& id, const char* unknown) {
  const auto found = marks.find(id);
  if (found == marks.end()) throw host::InvalidOperation(unknown + id);
  return found->second;
}

// Rounded down to whole milliseconds: a mark at 10.0 s read at 12.3456 s gives floor(2345.6) =
// 2345.
int64_t MillisSince(double mark) { return static_cast<int64_t>(std::floor((Now() - mark) * 1000.0)); }

// Moves the entries to the end in their order without looking for equal keys, so a key already in
// `to` would be written twice.
void Append(JsonMap& to, JsonMap more) {
  for (auto& entry : more) to.push_back(std::move(entry));
}

}  // namespace

AnalyticsSender::AnalyticsSender(InquiriesHandler* inquiriesHandler) : _inquiriesHandler(inquiriesHandler) {}

void AnalyticsSender::MarkPlacementRequestTime(const std::string& id) { _placementRequestTimes[id] = Now(); }
void AnalyticsSender::MarkFlowStartTime(const std::string& id) { _flowsStartTimes[id] = Now(); }

double AnalyticsSender::GetPlacementRequestTime(const std::string& id) const {
  return Mark(_placementRequestTimes, id, "Unknown placement request id ");
}

double AnalyticsSender::GetFlowStartTime(const std::string& id) const {
  return Mark(_flowsStartTimes, id, "Unknown navigation flow id ");
}

int64_t AnalyticsSender::ReadTimeSincePlacementRequestTime(const std::string& id) const {
  return MillisSince(GetPlacementRequestTime(id));
}

int64_t AnalyticsSender::ReadTimeSinceFlowStartTime(const std::string& id) const {
  return MillisSince(GetFlowStartTime(id));
}

// Both the typed events and the body overload end here, the one place that calls the handler.
void AnalyticsSender::SendEvent(const std::string& eventType, const std::string& eventValue) {
  _inquiriesHandler->SendEvent(eventType, eventValue);
}

// A missing body goes out as an empty string, not as the serializer's "null"; an empty map still
// goes out as {}.
void AnalyticsSender::SendEvent(const std::string& eventType, const std::optional<JsonMap>& body) {
  SendEvent(eventType, body ? SerializationUtils::SerializeSimpleDictionary(body) : std::string());
}

// The duration is read before anything is sent, so an unmarked id raises InvalidOperation and no
// event leaves. A record without a request id uses the empty string as its key, the same key
// SendPlacementRequested marks for such a record.
void AnalyticsSender::SendPlacementEvent(const char* eventType, const PlacementEventParams& params) {
  JsonMap body = params.FormatToDict();
  body.emplace_back(PlacementDurationMeasurementKey,
                    std::to_string(ReadTimeSincePlacementRequestTime(params.PlacementRequestId.value_or(""))));
  SendEvent(eventType, body);
}

// The record arrives as a base reference, but the virtual FormatToDict adds the keys of its real
// type, so page and operation events keep all of theirs.
void AnalyticsSender::SendFlowEvent(const char* eventType, const NavigationFlowEventParams& params, JsonMap extra) {
  JsonMap body = params.FormatToDict();
  // Written as text, not as a number: 2345 ms becomes "2345" in the body.
  body.emplace_back(NavigationFlowDurationMeasurementKey,
                    std::to_string(ReadTimeSinceFlowStartTime(params.NavigationFlowId.value_or(""))));
  Append(body, std::move(extra));
  SendEvent(eventType, body);
}

void AnalyticsSender::SendOperationEvent(const char* eventType, const OperationEventParams& params,
                                         const std::string& provider) {
  SendFlowEvent(eventType, params, {{"auth_provider", provider}});
}

void AnalyticsSender::SendPlacementRequested(const PlacementEventParams& params) {
  // Sets the zero point for this request's later events; this event itself carries no duration
  // key.
  MarkPlacementRequestTime(params.PlacementRequestId.value_or(""));
  SendEvent("ds3_pl_placement_requested", params.FormatToDict());
}

void AnalyticsSender::SendPlacementRequestSuccess(const PlacementEventParams& params) {
  SendPlacementEvent("ds3_pl_placement_request_succeeded", params);
}

void AnalyticsSender::SendPlacementRequestFailed(const PlacementEventParams& params) {
  SendPlacementEvent("ds3_pl_placement_request_failed", params);
}

void AnalyticsSender::SendPlacementRetryButtonClicked(const PlacementEventParams& params) {
  SendPlacementEvent("ds3_pl_retry_btn_clicked", params);
}

void AnalyticsSender::SendNavigationFlowStarted(const NavigationFlowEventParams& params) {
  // Has to run before any other event of the flow: container, page and operation events all
  // measure from this mark.
  MarkFlowStartTime(params.NavigationFlowId.value_or(""));
  SendEvent("ds3_nfl_navigation_flow_started", params.FormatToDict());
}

void AnalyticsSender::SendNavigationActionDone(const NavigationFlowEventParams& params, const std::string& from,
                                               const std::string& to) {
  SendFlowEvent("ds3_nfl_navigation_action_done", params,
                {{"from_page_container_id", from}, {"to_page_container_id", to}});
}

void AnalyticsSender::SendNavigationFlowStopped(const NavigationFlowEventParams& params) {
  SendFlowEvent("ds3_nfl_navigation_flow_stopped", params);
}

void AnalyticsSender::SendPageContainerDisplayed(const PageContainerEventParams& params) {
  SendFlowEvent("ds3_pcl_page_container_displayed", params);
}

// Index and count go out as JSON numbers, unlike the duration. An empty `oldId` is written as "",
// not null, because it is a plain string. A layer outside the enum raises std::out_of_range before
// anything is sent.
void AnalyticsSender::SendHorizontalContainerPageChanged(const PageContainerEventParams& params, int pageIndex,
                                                         int pagesQuantity, const std::string& oldId,
                                                         const std::string& newId, PageEventParams::PageLayerId layer) {
  SendFlowEvent("ds3_pcl_hmp_container_page_changed", params,
                {{"page_index", pageIndex},
                 {"pages_number", pagesQuantity},
                 {"old_page_id", oldId},
                 {"new_page_id", newId},
                 {"layer", EventsSignatures::FormatPageLayer(layer)}});
}

void AnalyticsSender::SendPageContainerDismissed(const PageContainerEventParams& params) {
  SendFlowEvent("ds3_pcl_page_container_dismissed", params);
}

void AnalyticsSender::SendPageDisplayed(const PageEventParams& params) {
  SendFlowEvent("ds3_pgl_page_displayed", params);
}

void AnalyticsSender::SendPageDismissed(const PageEventParams& params) {
  SendFlowEvent("ds3_pgl_page_dismissed", params);
}

void AnalyticsSender::SendEmbeddedActionDone(const EmbeddedUiElementEventParams& params, const std::string& actionType,
                                             const std::string& actionValue) {
  SendFlowEvent("ds3_evl_action_done", params, {{"action_type", actionType}, {"action_value", actionValue}});
}

// The register and login events share one body layout and differ only in name, so a change in
// SendOperationEvent reaches them all.
void AnalyticsSender::SendRegisterStart(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_register_started", params, authProvider);
}

void AnalyticsSender::SendRegisterSuccess(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_register_succeeded", params, authProvider);
}

void AnalyticsSender::SendRegisterFailure(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_register_failed", params, authProvider);
}

void AnalyticsSender::SendLoginStart(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_login_started", params, authProvider);
}

void AnalyticsSender::SendLoginSuccess(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_login_succeeded", params, authProvider);
}

void AnalyticsSender::SendLoginFailure(const OperationEventParams& params, const std::string& authProvider) {
  SendOperationEvent("ds3_operation_login_failed", params, authProvider);
}

}  // namespace QUV::Kit::DynamicScreens
