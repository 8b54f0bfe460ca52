#pragma once
// The pad scene's overlays: the countdown, the coach marks and the debug click marker. Each scene builder adds
// an active root to the scene and returns its behaviour. Main thread.
#include "host/scene/Node.h"

namespace host {
class Scene;
}
namespace TreskScripts::Common {
class CountdownBehaviour;
}
namespace TreskScripts::Tutorial {
class TutorialDisplayerBehaviour;
}

namespace TreskScripts::PadScene {

Common::CountdownBehaviour& CountdownTemplate(host::Scene& scene);
Tutorial::TutorialDisplayerBehaviour& TutorialTemplate(host::Scene& scene);
// Inactive; the screen manager makes it on its first DisplayClickScreen.
host::NodePtr ClickScreenTemplate();

}  // namespace TreskScripts::PadScene
