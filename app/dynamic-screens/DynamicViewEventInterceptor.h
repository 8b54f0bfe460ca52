#pragma once
// Every event sent once the server-driven screens are ready says which version of them the application runs,
// in the column "dynamic_screens". Main thread.
#include "kits/event-kit/EventInterceptor.h"

#include <string>

namespace QUV::GlobalOffer {

struct DynamicScreenEventColumnConstructor {
  static constexpr const char* DynamicScreenColumnName = "dynamic_screens";
  // [{"version":"<kit version>"}], as text.
  static std::string BuildEventColumn();
};

class DynamicViewEventInterceptor final : public Kit::EventKit::EventInterceptor {
 public:
  void Intercept(Kit::EventKit::Event::Builder& builder) override;
};

}  // namespace QUV::GlobalOffer
