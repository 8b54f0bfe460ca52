#pragma once
// The pad scene's social-network app-event tracking: an app activation is reported when the scene is created.
// Main thread.
#include "host/scene/Component.h"

namespace TreskScripts::Analytics {

class AnalyticsManager final : public host::Component {
 protected:
  void OnCreate() override;
};

}  // namespace TreskScripts::Analytics
