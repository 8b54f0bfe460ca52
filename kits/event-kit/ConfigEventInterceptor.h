#pragma once
// Puts "configs" on every event: the entries of every provider, in the order the providers were added, as a
// compact JSON array of objects. Main thread.
#include "kits/event-kit/EventInterceptor.h"

#include <memory>
#include <string>
#include <vector>

namespace QUV::Kit::EventKit {

class ConfigEventInterceptor : public EventInterceptor {
 public:
  void Intercept(Event::Builder& builder) override;
  // No duplicate check: a provider added twice gives its entries twice, which then fail as duplicated keys.
  void AddConfigProvider(std::shared_ptr<EventColumnAdditionalDataProvider> provider);
  // InvalidOperation for an entry without "key" or "value", or with a key an earlier entry gave.
  std::string GetConfigs() const;
  // {"key" : "a", "value" : "b"}: how a faulty entry is shown in the error.
  static std::string DictionaryToString(const ConfigEntry& map);

 private:
  std::vector<std::shared_ptr<EventColumnAdditionalDataProvider>> _eventAppConfigProviders;
};

}  // namespace QUV::Kit::EventKit
