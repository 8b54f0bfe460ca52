/*
 * Stamps each event with standard and interceptor fields, then routes it by connectivity: a
 * reachable event waits in _pendingEvents, an unreachable one joins _persistedEvents and the file.
 * Each reachable event restarts the pause of SendJob, which merges the offline list and the
 * waiting events into one POST. The offline part of that batch sits in _sendingEvents until
 * OfflineBatchEnded either forgets it or puts it back. Initialize has to succeed before events can
 * be sent or interceptors added.
 */
#include "kits/event-kit/EventSender.h"

#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Http.h"
#include "host/io/Json.h"
#include "host/sdk/Attribution.h"
#include "kits/event-kit/Query.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace QUV::Kit::EventKit {

EventSender::EventSender(host::Component* routineHost, const BaseKit::Devices::DeviceManager* deviceManager)
    : _routineHost(routineHost), _deviceManager(deviceManager) {
  // Both are checked up front, as EnrichEventBuilder later uses the device manager without a test.
  // The routine host sits in a Ref and is tested again at each use.
  Event::CheckNotNull(routineHost);
  Event::CheckNotNull(deviceManager);
}

EventSender::~EventSender() {
  // Answers that arrive from now on find the sender gone.
  MarkDead();
  // SendJob holds a raw pointer to this sender, so a pausing one must stop before the members go.
  // A POST already started is a routine of its own and is left running.
  if (auto* component = _routineHost.Get(); component && _sendRoutine) component->StopRoutine(_sendRoutine);
}

void EventSender::CheckInitialized() const {
  if (!_initialized)
    throw host::InvalidOperation(
        "Game Event Sender is not yet initialized, please call `initialize()` before any other call");
}

const std::string& EventSender::InstallationId() const {
  // The provider is null until Initialize stores it, so the check must come before the
  // dereference.
  CheckInitialized();
  return _installationIdProvider->GetInstallationId();
}

void EventSender::Initialize(const BaseKit::InstallationIdProvider* installationIdProvider, bool prod, bool wwConfig,
                             std::string appsFlyerId, std::string eventUrl, std::string xAppKey,
                             const std::string& iOSAppId) {
  // A call that throws further down leaves _initialized false, so this test lets a later attempt
  // through.
  if (_initialized) throw host::InvalidOperation("Initialize can't be called twice");
  Event::CheckNotNull(installationIdProvider);
  _installationIdProvider = installationIdProvider;
  _appsFlyerId = std::move(appsFlyerId);
  _eventUrl = std::move(eventUrl);
  _xAppKey = std::move(xAppKey);
  (void)iOSAppId;  // the store id of the iOS build; nothing reads it here

  _persistedEvents = _eventStorage.GetSavedEvents();
  // A kept event is sent again with the index -1; one written without an index gets it here, or it could never
  // be sent.
  size_t unindexed = 0;
  for (auto& event : _persistedEvents)
    if (!event.Find(EventIndexField)) {
      event.PutField(std::string(EventIndexField), -1);
      ++unindexed;
    }
  if (unindexed > 0)
    host::log::Warn("[EventKit] {} offline events had no {}; they are sent as kept ones", unindexed, EventIndexField);
  // The oldest are at the front: of 320 loaded events the first 20 go and 300 stay.
  if (_persistedEvents.size() > MaximumNumberOfEventsPersisted)
    _persistedEvents.erase(_persistedEvents.begin(),
                           _persistedEvents.end() - static_cast<ptrdiff_t>(MaximumNumberOfEventsPersisted));
  _pendingEvents.clear();

  auto& attribution = host::sdk::Attribution::Get();
  attribution.SetDebugLogging(false);
  if (!wwConfig) attribution.SetHost("", std::string(AttributionChinaHost));
  // Both checks precede Init, so a missing id or key leaves the SDK unstarted.
  if (host::AppIdentity::Current().packageId.empty())
    throw host::InvalidOperation("The attribution SDK needs the application id, which is missing");
  if (_appsFlyerId.empty())
    throw host::InvalidOperation("The attribution SDK needs its developer key, which is missing");
  attribution.Init(_appsFlyerId);
  attribution.SetCustomerUserId(_installationIdProvider->GetInstallationId());
  attribution.Start();

  if (!prod) host::log::Info("Game Event Sender URL: {}", _eventUrl);
  // Must be set before the request below: its callback goes through SendEvent, which throws while
  // the flag is false.
  _initialized = true;

  AdvertisingIdUtils::GetAsyncAdvertisingId(host::Guard(this, [this](const std::string& id) {
    if (!id.empty()) SendEvent("advertising_id", id);
  }));
}

void EventSender::SendEvent(std::string eventType, std::string eventValue) {
  CheckInitialized();
  InternalSendEvent(std::move(eventType), std::move(eventValue));
}

void EventSender::SendActivityReportEvent(std::string eventType, std::string eventValue) {
  // The report travels as JSON text inside the event's value, so the event itself keeps its plain
  // type and value shape.
  host::io::Json report = {{"activity_report_kind", std::move(eventType)},
                           {"activity_report_content", std::move(eventValue)}};
  SendEvent("activity_report", host::io::Dump(report));
}

void EventSender::AddInterceptor(std::shared_ptr<EventInterceptor> interceptor) {
  CheckInitialized();
  Event::CheckNotNull(interceptor.get());
  // Compares pointers, not contents: two separate objects of one class are both kept.
  if (std::ranges::find(_interceptors, interceptor) == _interceptors.end())
    _interceptors.push_back(std::move(interceptor));
}

void EventSender::EnableTrackingTransparency(bool enabled, const AttFlowCallback& attFlowCallback) {
  // Said on every start of a desktop build, so it is information, not a warning: a healthy run stays quiet.
  if (enabled)
    host::log::Info("ATT is currently only supported on iOs");
  else
    host::log::Warn("App Tracking Transparency isn't desired, make sure this is normal");
  // Runs before this method returns, with the same status whatever "enabled" says; an empty
  // callback is allowed.
  if (attFlowCallback) attFlowCallback(AppTrackingTransparency::AuthorizationStatus::NOT_DETERMINED);
}

// Every event takes a number from the session counter, including one that is then kept offline. Of
// three events 0, 1 and 2 where the second was kept, the backend gets 0, -1 and 2, as SendJob
// overwrites the index of kept ones.
void EventSender::EnrichEventBuilder(Event::Builder& builder) {
  const auto& attributionId = host::sdk::Attribution::Get().AttributionId();
  bool online = host::io::NetworkReachable();
  int64_t now = host::Host::Current().Clock().WallMillis();
  builder.Put("installation_id", _installationIdProvider->GetInstallationId())
      .Put("local_ts_millis", now)
      .Put("online", online)
      .Put("vendor_id", VendorId)
      .Put("apps_flyer_id", attributionId.value_or(""))
      .Put("os_version", _deviceManager->GetDeviceVersion())
      .Put(std::string(EventIndexField), _sessionEventIndex++);
}

void EventSender::InternalSendEvent(std::string eventType, std::string eventValue) {
  Event::Builder builder(std::move(eventType), std::move(eventValue));
  EnrichEventBuilder(builder);
  // A snapshot: an interceptor may register another, which then serves from the next event on.
  auto interceptors = _interceptors;
  // Runs in order of registration, after the standard fields are in the builder and before Build
  // fixes the event.
  for (const auto& interceptor : interceptors) interceptor->Intercept(builder);
  Event event = builder.Build();
  if (host::io::NetworkReachable()) {
    _pendingEvents.push_back(std::move(event));
    RescheduleSend();
  } else {
    PersistEvent(std::move(event));
  }
}

// With 10 events in flight and 290 in the list, one is dropped and the new one brings the total
// back to 300. With 300 in flight the list still holds the newest event, so the total can reach
// 301.
void EventSender::PersistEvent(Event event) {
  // The bound counts the events in flight too, as they are still kept; those are never dropped here.
  while (!_persistedEvents.empty() && _sendingEvents.size() + _persistedEvents.size() >= MaximumNumberOfEventsPersisted)
    _persistedEvents.erase(_persistedEvents.begin());
  _persistedEvents.push_back(std::move(event));
  SaveOffline();
}

void EventSender::SaveOffline() {
  try {
    // An empty backlog removes the file instead of writing an empty list.
    if (_sendingEvents.empty() && _persistedEvents.empty()) return _eventStorage.ClearSavedEvents();
    // Events in flight go first because they are older than those kept since; the file thus stays
    // oldest first.
    std::vector<Event> kept = _sendingEvents;
    kept.insert(kept.end(), _persistedEvents.begin(), _persistedEvents.end());
    _eventStorage.SaveEvents(kept);
  } catch (const host::IoError& e) {
    // The list stays in memory and goes with the next batch; only a restart before then loses it.
    host::log::Warn("[EventKit] offline events could not be written: {}", e.what());
  }
}

// A refusal starts no new attempt: the events wait until a later event sent while reachable
// schedules the next batch.
void EventSender::OfflineBatchEnded(bool accepted) {
  if (!accepted) {
    // Oldest first, as they were kept; the bound drops the oldest, as it does while offline.
    _persistedEvents.insert(_persistedEvents.begin(), std::make_move_iterator(_sendingEvents.begin()),
                            std::make_move_iterator(_sendingEvents.end()));
    // 300 refused events and one kept meanwhile make 301, so the oldest goes.
    if (_persistedEvents.size() > MaximumNumberOfEventsPersisted)
      _persistedEvents.erase(_persistedEvents.begin(),
                             _persistedEvents.end() - static_cast<ptrdiff_t>(MaximumNumberOfEventsPersisted));
  }
  // Must precede SaveOffline, which writes both lists: refused events were moved out of here, and
  // accepted ones would stay in the file.
  _sendingEvents.clear();
  SaveOffline();
}

void EventSender::RescheduleSend() {
  host::Component* component = _routineHost.Get();
  if (!component) return;
  // Restarts the pause: events at 0, 1 and 2 seconds leave together at 3.5. A steady stream with
  // shorter gaps than the pause keeps holding the batch back.
  if (_sendRoutine) component->StopRoutine(_sendRoutine);
  _sendRoutine = component->StartRoutine(SendJob(this), "EventSender.SendJob");
}

host::Routine EventSender::SendJob(EventSender* self) {
  co_await host::Seconds(SendJobDebounceTime);
  // The pause is over and this run goes on to its end, so a later RescheduleSend or the destructor
  // has nothing to stop.
  self->_sendRoutine = {};
  // Waiting events stay in memory until another event schedules a new job.
  if (!host::io::NetworkReachable()) co_return;

  std::vector<Event> batch;
  // While an earlier offline batch is unanswered, newly kept events stay behind and this batch
  // takes waiting events only.
  bool carriesOffline = self->_sendingEvents.empty() && !self->_persistedEvents.empty();
  if (carriesOffline) {
    for (auto& event : self->_persistedEvents) event.EditField(EventIndexField, -1);
    self->_sendingEvents = std::move(self->_persistedEvents);
    self->_persistedEvents.clear();
    // A copy, since _sendingEvents is what a refusal puts back and what SaveOffline writes.
    batch = self->_sendingEvents;
  }
  for (auto& event : self->_pendingEvents) batch.push_back(std::move(event));
  self->_pendingEvents.clear();
  if (batch.empty()) co_return;
  // Events queued while reachable are not kept: a batch of them alone is not looked after.
  Query::Callback ended;
  if (carriesOffline)
    ended = host::Guard(self, [self](const QueryResult& result) { self->OfflineBatchEnded(result.IsSuccess); });
  host::Component* component = self->_routineHost.Get();
  if (!component) {
    // No answer can come without a POST, so the offline events are put back here.
    if (carriesOffline) self->OfflineBatchEnded(false);
    co_return;
  }
  // A separate routine, so RescheduleSend, which stops only _sendRoutine, cannot cut off a POST
  // under way.
  component->StartRoutine(Query::POST(self->_eventUrl, Event::ToJson(batch), self->_xAppKey, std::move(ended)),
                          "EventSender.POST");
}

}  // namespace QUV::Kit::EventKit
