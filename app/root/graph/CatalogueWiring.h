#pragma once
// Puts the catalogue into the pad scene: its services from the two composition roots, its bottom tab bar in
// the scene, and its screens as templates of the screen manager. Main thread.
namespace host {
class Scene;
}
namespace TreskScripts::Screen {
class ScreenManagerBehavior;
}

namespace TreskScripts::PadScene {

class PadSceneGraph;

void WireCatalogue(PadSceneGraph& graph, Screen::ScreenManagerBehavior& manager, host::Scene& scene);

}  // namespace TreskScripts::PadScene
