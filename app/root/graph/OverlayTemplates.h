#pragma once
// The pad scene's overlays: the countdown, the coach marks and the debug click marker. Each scene builder adds
// an active root to the scene and returns its behaviour. Main thread.
#include "host/scene/Node.h"

#include <functional>
#include <string>

namespace host {
class Scene;
}
namespace TreskScripts::Common {
class CountdownBehaviour;
}
namespace TreskScripts::Tutorial {
class TutorialDisplayer;
class TutorialDisplayerBehaviour;
}  // namespace TreskScripts::Tutorial

namespace TreskScripts::PadScene {

Common::CountdownBehaviour& CountdownTemplate(host::Scene& scene);
Tutorial::TutorialDisplayerBehaviour& TutorialTemplate(host::Scene& scene);
// The pad screen's lesson coach mark: the mark of opening lessons on its target (a button), above it; tapping
// the copy presses the button. The displayer outlives the pad screen.
std::function<void(host::Node& target, const std::string& textKey)> LessonCoachMark(
    Tutorial::TutorialDisplayer& displayer);
// Inactive; the screen manager makes it on its first DisplayClickScreen.
host::NodePtr ClickScreenTemplate();

}  // namespace TreskScripts::PadScene
