#pragma once
// Tells the session service that this installation is alive: a bodiless POST at once, then again a fixed pause
// after each answer, for as long as the routine host lives. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/network/WebRequest.h"

#include <string>

namespace QUV::Kit::EventKit::Sessions {

class SessionPinger {
 public:
  virtual ~SessionPinger() = default;
  virtual void StartPing() = 0;
};

class SessionPingerImpl final : public SessionPinger {
 public:
  // What "X-Sdk-Version" carries: the kit and its version.
  static constexpr std::string_view SdkVersion = "rondix-event-kit/1.0.0";
  // The ping has no time-out of its own on the platform; an answer that never comes ends the wait after this long
  // (game seconds), so one lost connection cannot stop the pinging.
  static constexpr double PingTimeout = 60;

  // The routine host must outlive the pinger.
  SessionPingerImpl(host::Component* routineHost, std::string installationId, std::string serviceUrl,
                    std::string xAppId, BaseKit::Devices::DeviceTarget deviceTarget, int delayBetweenPing);
  ~SessionPingerImpl() override;

  // Replaces a running ping routine with a new one, which pings at once.
  void StartPing() override;
  void StopPing();

 private:
  static host::Routine Ping(SessionPingerImpl* self);
  std::unique_ptr<BaseKit::Network::WebRequest> CreatePingRequest() const;

  host::Ref<host::Component> _routineHost;
  std::string _installationId;
  std::string _serviceUrl;
  std::string _xAppId;
  BaseKit::Devices::DeviceTarget _deviceTarget;
  int _delayBetweenPing;
  host::RoutineId _pingRoutine;
};

}  // namespace QUV::Kit::EventKit::Sessions
