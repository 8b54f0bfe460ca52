#pragma once
// Raw input as the device delivers it, in window pixels with y downwards. The interface turns it into
// pointer events on its canvases.
#include <cstdint>
#include <string>
#include <variant>

namespace host {

enum class Key { Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, F12, A, C, V, X, Z };

struct PointerDown {
  int id = 0;
  float x = 0, y = 0;
};
struct PointerMove {
  int id = 0;
  float x = 0, y = 0;
};
struct PointerUp {
  int id = 0;
  float x = 0, y = 0;
};
struct PointerCancel {
  int id = 0;
};
// The wheel: positive dy scrolls the content up (the finger moves up).
struct Wheel {
  float x = 0, y = 0, dx = 0, dy = 0;
};
struct KeyDown {
  Key key;
  bool shift = false;
  bool control = false;
};
struct TextInput {
  std::string utf8;
};
// An input method's composition in progress; empty when it ends.
struct TextEditing {
  std::string utf8;
  int cursor = 0;
};

using InputEvent =
    std::variant<PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, KeyDown, TextInput, TextEditing>;

// The mouse is finger 0; real touches use their own ids from 1 on.
constexpr int MousePointer = 0;

}  // namespace host
