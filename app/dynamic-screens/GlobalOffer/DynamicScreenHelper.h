#pragma once
// The application's one entry to the server-driven screens, as the rest of the application sees it: whether a
// flow of them is on screen, and when that changes. Main thread only.
#include "host/core/Event.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <functional>
#include <string>

namespace QUV::GlobalOffer {

class DynamicScreenHelper {
 public:
  virtual ~DynamicScreenHelper() = default;
  // Raised synchronously with true when a flow starts and false when it ends.
  virtual host::Event<bool>& FlowChanged() = 0;
  virtual bool IsFlowStarted() = 0;
  // Until one onboarding flow has run to its end on this installation.
  virtual bool ShouldDisplayOnBoarding() = 0;
  // Starts the kit; `completion` runs once it has its configuration, or knows it has none.
  virtual void Initialize(const std::string& gcpId, const std::string& appId, const std::string& appToken,
                          std::function<void()> completion) = 0;
  // The onboarding flow; `completion` runs once its last screen has closed. A flow that failed leaves the
  // onboarding due, for a later start that may receive a configuration it can show.
  virtual void DisplayOnBoarding(Kit::DynamicScreens::PlacementOutcomeHandler completion) = 0;
  virtual void DisplayCustomScreen(const std::string& source, const std::string& screenName) = 0;
};

}  // namespace QUV::GlobalOffer
