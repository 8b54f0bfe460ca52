/*
 * Runs one endless ping routine on the routine host: build a request, send it, wait for an end or
 * the time-out, pause, repeat. StartPing and StopPing control it through _pingRoutine.
 */
#include "host/core/AppIdentity.h"
#include "host/core/Host.h"
#include "kits/base-kit/network/WebRequest.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/event-kit/sessions/SessionPinger.h"

#include <stdexcept>

namespace QUV::Kit::EventKit::Sessions {

using BaseKit::Devices::DeviceTarget;
using BaseKit::Network::WebRequest;

SessionPingerImpl::SessionPingerImpl(host::Component* routineHost, std::string installationId, std::string serviceUrl,
                                     std::string xAppId, DeviceTarget deviceTarget, int delayBetweenPing)
    : _routineHost(routineHost),
      _installationId(std::move(installationId)),
      _serviceUrl(std::move(serviceUrl)),
      _xAppId(std::move(xAppId)),
      _deviceTarget(deviceTarget),
      _delayBetweenPing(delayBetweenPing) {
  BaseKit::Utils::Precondition::CheckNotNull(routineHost);
}

// The routine holds a raw pointer to this object, so it must not outlive it.
SessionPingerImpl::~SessionPingerImpl() { StopPing(); }

void SessionPingerImpl::StartPing() {
  // Without this a second call would leave two loops running, the first with its id lost.
  StopPing();
  if (host::Component* component = _routineHost.Get())
    _pingRoutine = component->StartRoutine(Ping(this), "SessionPinger");
}

void SessionPingerImpl::StopPing() {
  if (host::Component* component = _routineHost.Get(); component && _pingRoutine) component->StopRoutine(_pingRoutine);
  // Cleared even when the host is gone, so a repeated stop does nothing.
  _pingRoutine = {};
}

std::unique_ptr<WebRequest> SessionPingerImpl::CreatePingRequest() const {
  auto request = std::make_unique<WebRequest>(host::io::HttpMethod::Post, _serviceUrl);
  request->SetRequestHeader("X-Installation-Id", _installationId);
  request->SetRequestHeader("X-Server-App-Key", _xAppId);
  request->SetRequestHeader("X-Device-Type", DeviceTypeHeader(_deviceTarget));
  request->SetRequestHeader("X-App-Version", host::AppIdentity::Current().version);
  request->SetRequestHeader("X-Sdk-Version", std::string(SdkVersion));
  return request;
}

host::Routine SessionPingerImpl::Ping(SessionPingerImpl* self) {
  for (;;) {
    auto request = self->CreatePingRequest();
    request->SendWebRequest();
    double sent = host::Host::Current().Time().time;
    // Whatever the outcome, nothing is read from it.
    co_await host::Until([&] { return request->IsDone() || host::Host::Current().Time().time - sent >= PingTimeout; });
    // Released before the pause, so an unanswered request is not held through it.
    request.reset();
    // The pause counts from the end of the wait: with a delay of 30, an answer after 2 seconds
    // puts pings 32 seconds apart, a lost one 90.
    co_await host::Seconds(self->_delayBetweenPing);
  }
}

}  // namespace QUV::Kit::EventKit::Sessions
