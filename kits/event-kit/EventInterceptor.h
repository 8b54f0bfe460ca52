#pragma once
// Interceptors add fields to every event before it is built; column providers feed the "configs" field with
// entries of their own. Both are only ever added, never removed. Main thread.
#include "kits/event-kit/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace QUV::Kit::EventKit {

class EventInterceptor {
 public:
  virtual ~EventInterceptor() = default;
  virtual void Intercept(Event::Builder& builder) = 0;
};

// One configuration entry: text members in order, with at least "key" and "value".
using ConfigEntry = std::vector<std::pair<std::string, std::string>>;

class EventColumnAdditionalDataProvider {
 public:
  virtual ~EventColumnAdditionalDataProvider() = default;
  virtual std::vector<ConfigEntry> GetAppConfigs() = 0;
};

}  // namespace QUV::Kit::EventKit
