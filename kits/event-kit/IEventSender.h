#pragma once
// The event pipeline as its users see it: hand over an event type and a value, register interceptors.
#include "kits/event-kit/EventInterceptor.h"

#include <memory>
#include <string>

namespace QUV::Kit::EventKit {

class IEventSender {
 public:
  virtual ~IEventSender() = default;
  virtual void SendEvent(std::string eventType, std::string eventValue) = 0;
  // The same object registered twice runs once per event.
  virtual void AddInterceptor(std::shared_ptr<EventInterceptor> interceptor) = 0;
};

}  // namespace QUV::Kit::EventKit
