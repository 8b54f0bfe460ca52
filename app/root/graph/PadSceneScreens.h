#pragma once
// The pad scene's screens of the later features: the recording screens (saved take, edit sheet, rename,
// delete), the lesson screens (list, result, invitation) and the records tab's content. Only forward
// declarations here, as for the scene's graph. Main thread.
#include <functional>

namespace host {
class Node;
}
namespace TreskScripts::Screen {
class ScreenManagerBehavior;
struct ScreenReferences;
}  // namespace TreskScripts::Screen

namespace TreskScripts::PadScene {

// What every screen of the pad scene is built with, from the services of the built pad scene.
Screen::ScreenReferences PadSceneScreenReferences(Screen::ScreenManagerBehavior& manager);

// Registers the screens' templates with the manager, from the services of the built pad scene. What the
// screens need beyond the graphs is owned by a component on `owner`. Returns the builder of the records tab,
// for the catalogue screen's "RecordsTabContent" slot.
std::function<void(host::Node& slot)> RegisterPadSceneScreens(Screen::ScreenManagerBehavior& manager,
                                                              host::Node& owner);

}  // namespace TreskScripts::PadScene
