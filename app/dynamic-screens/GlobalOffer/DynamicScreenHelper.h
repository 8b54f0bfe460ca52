#pragma once
// The application's one entry to the server-driven screens, as the rest of the application sees it: whether a
// flow of them is on screen, and when that changes. Main thread only.
#include "host/core/Event.h"

namespace QUV::GlobalOffer {

class DynamicScreenHelper {
 public:
  virtual ~DynamicScreenHelper() = default;
  // Raised synchronously with true when a flow starts and false when it ends.
  virtual host::Event<bool>& FlowChanged() = 0;
  virtual bool IsFlowStarted() = 0;
  // Until one onboarding flow has run to its end on this installation.
  virtual bool ShouldDisplayOnBoarding() = 0;
};

}  // namespace QUV::GlobalOffer
