#pragma once
// Reports the application's activations to the social network's SDK. A component of the pad scene; the
// application graph activates the same way when it starts and on every resume. Main thread.
#include "host/scene/Component.h"

namespace TreskScripts::Analytics {

class AnalyticsManager final : public host::Component {
 public:
  // Reports an activation at once when the SDK is ready, else once its initialisation has ended.
  static void ActivateAppTracking();

 protected:
  void OnCreate() override { ActivateAppTracking(); }
};

}  // namespace TreskScripts::Analytics
