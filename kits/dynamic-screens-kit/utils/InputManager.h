#pragma once
// The pointers the carousel polls each frame, as touches in window pixels. Main thread.
#include <vector>

namespace QUV::Kit::DynamicScreens {

enum class InputType { Mouse = 0, Touchscreen = 1 };

struct TouchInput {
  InputType Type = InputType::Touchscreen;
  float Position[3] = {0, 0, 0};  // x, y in pixels; z 0
};

struct InputManager {
  // One per pointer that is down (the mouse counts as a finger); empty when none is.
  static std::vector<TouchInput> Touches();
  static bool AnyTouchInputDown();
  static bool AnyInputDown();
  static TouchInput ReadMouseInput();
};

}  // namespace QUV::Kit::DynamicScreens
