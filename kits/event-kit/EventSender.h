#pragma once
// Delivers analytics events to the event backend. Each event gets the standard fields (installation id, time,
// connectivity, device facts, a per-process index) and the interceptors' fields, then either waits for the next
// batch (network reachable) or joins the offline list kept in a file (at most 300, oldest dropped first). A batch
// leaves 1.5 s after the last of a burst of events; a failed batch is dropped, never retried.
// Main thread: callers, interceptors and the routines, which run on the routine host's frame loop.
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/event-kit/AdvertisingIdUtils.h"
#include "kits/event-kit/EventStorage.h"
#include "kits/event-kit/IEventSender.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QUV::Kit::EventKit {

class EventSender : public IEventSender, public host::Object {
 public:
  static constexpr std::string_view EventIndexField = "local_event_index";
  static constexpr size_t MaximumNumberOfEventsPersisted = 300;
  static constexpr double SendJobDebounceTime = 1.5;  // seconds
  static constexpr std::string_view VendorId = "android-vendor-id";
  // Where the attribution SDK reports from in the China distribution.
  static constexpr std::string_view AttributionChinaHost = "attribution-cn.rondix.app";

  using AttFlowCallback = std::function<void(AppTrackingTransparency::AuthorizationStatus)>;

  // The routine host and the device manager must outlive the sender. Nothing works until Initialize.
  EventSender(host::Component* routineHost, const BaseKit::Devices::DeviceManager* deviceManager);
  ~EventSender() override;
  EventSender(const EventSender&) = delete;
  EventSender& operator=(const EventSender&) = delete;

  void SendEvent(std::string eventType, std::string eventValue) override;
  void AddInterceptor(std::shared_ptr<EventInterceptor> interceptor) override;
  // Once per sender: loads the offline list, starts the attribution SDK and asks for the advertising id, which
  // is then sent as the event "advertising_id". The provider must outlive the sender.
  virtual void Initialize(const BaseKit::InstallationIdProvider* installationIdProvider, bool prod, bool wwConfig,
                          std::string appsFlyerId, std::string eventUrl, std::string xAppKey,
                          const std::string& iOSAppId);
  // The event "activity_report" with {"activity_report_kind": eventType, "activity_report_content": eventValue}.
  virtual void SendActivityReportEvent(std::string eventType, std::string eventValue);
  // The prompt exists on iOS only: here a warning, then NOT_DETERMINED.
  virtual void EnableTrackingTransparency(bool enabled, const AttFlowCallback& attFlowCallback);

  const std::string& InstallationId() const;
  // The offline list (without the part a batch is carrying now) and the events waiting for the next batch, for
  // the debug console and tests.
  const std::vector<Event>& PersistedEvents() const { return _persistedEvents; }
  const std::vector<Event>& PendingEvents() const { return _pendingEvents; }

 private:
  void CheckInitialized() const;
  void InternalSendEvent(std::string eventType, std::string eventValue);
  void EnrichEventBuilder(Event::Builder& builder);
  void PersistEvent(Event event);
  // Rewrites the offline file from what is kept: the events in flight and the offline list.
  void SaveOffline();
  // The backend's answer to a batch that carried offline events: accepted, they leave the file; refused, they
  // return to the front of the list.
  void OfflineBatchEnded(bool accepted);
  void RescheduleSend();
  static host::Routine SendJob(EventSender* self);

  std::string _appsFlyerId;
  std::string _eventUrl;
  std::string _xAppKey;
  host::Ref<host::Component> _routineHost;
  const BaseKit::Devices::DeviceManager* _deviceManager;
  int32_t _sessionEventIndex = 0;
  const BaseKit::InstallationIdProvider* _installationIdProvider = nullptr;
  EventStorage _eventStorage;
  std::vector<Event> _persistedEvents;
  // Offline events of the batch under way; they stay in the file until the backend has taken them. One such
  // batch at a time, so each offline event travels in one batch only.
  std::vector<Event> _sendingEvents;
  std::vector<Event> _pendingEvents;
  host::RoutineId _sendRoutine;
  std::vector<std::shared_ptr<EventInterceptor>> _interceptors;
  bool _initialized = false;
};

}  // namespace QUV::Kit::EventKit
