#pragma once
// The pad scene: its composition root with the back-key dispatcher, the job executor, the screen manager, the
// in-app loading screen, the toast and the pad screen. Main thread.
namespace host {
class Scene;
}

namespace TreskScripts::PadScene {

void BuildPadScene(host::Scene& scene);

}  // namespace TreskScripts::PadScene
