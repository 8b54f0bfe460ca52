#include "kits/dynamic-screens-kit/utils/InputManager.h"

#include "host/core/Input.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Ui.h"

namespace QUV::Kit::DynamicScreens {

std::vector<TouchInput> InputManager::Touches() {
  std::vector<TouchInput> touches;
  for (const auto& pointer : host::ui::Ui::Get().Events().Pointers()) {
    touches.push_back({InputType::Touchscreen, {pointer.position.x, pointer.position.y, 0}});
  }
  return touches;
}

bool InputManager::AnyTouchInputDown() { return host::ui::Ui::Get().Events().AnyPointerDown(); }

bool InputManager::AnyInputDown() { return host::ui::Ui::Get().Events().Pointer(host::MousePointer).has_value(); }

TouchInput InputManager::ReadMouseInput() {
  const auto mouse = host::ui::Ui::Get().Events().Pointer(host::MousePointer);
  TouchInput input{InputType::Mouse, {0, 0, 0}};
  if (mouse) {
    input.Position[0] = mouse->position.x;
    input.Position[1] = mouse->position.y;
  }
  return input;
}

}  // namespace QUV::Kit::DynamicScreens
