/*
 * Translates SDL events into host input events appended to the caller's vector, keeping just
 * enough state to pair presses with releases. SetGeometry has to run before touches are
 * translated, and again after a resize, because touch fractions are multiplied by the frame size,
 * which starts at zero. The mouse flag and the finger map record which pointers are down; moves
 * and releases of pointers not recorded there are dropped. CancelAll empties that record, so a
 * release that arrives after a cancel adds nothing.
 */
#include "host/device/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace host::device {
namespace {

struct KeyBinding {
  SDL_Keycode code;
  Key key;
  bool withControlOnly;  // a shortcut: the letter itself arrives as text
  bool repeats;          // held down, it repeats (editing keys do, the back key must not)
};

// Matched by key code, so shortcuts follow the keyboard layout rather than the key's position.
// Several codes may map to one host key, as Return and keypad Enter do.
constexpr std::array<KeyBinding, 19> Keys{{
    {SDLK_ESCAPE, Key::Escape, false, false},
    {SDLK_AC_BACK, Key::Escape, false, false},
    {SDLK_RETURN, Key::Enter, false, false},
    {SDLK_KP_ENTER, Key::Enter, false, false},
    {SDLK_TAB, Key::Tab, false, true},
    {SDLK_BACKSPACE, Key::Backspace, false, true},
    {SDLK_DELETE, Key::Delete, false, true},
    {SDLK_LEFT, Key::Left, false, true},
    {SDLK_RIGHT, Key::Right, false, true},
    {SDLK_UP, Key::Up, false, true},
    {SDLK_DOWN, Key::Down, false, true},
    {SDLK_HOME, Key::Home, false, false},
    {SDLK_END, Key::End, false, false},
    {SDLK_F12, Key::F12, false, false},
    {SDLK_a, Key::A, true, false},
    {SDLK_c, Key::C, true, false},
    {SDLK_v, Key::V, true, true},
    {SDLK_x, Key::X, true, false},
    {SDLK_z, Key::Z, true, true},
}};

}  // namespace

// A scale of zero or less would collapse or mirror mouse positions, so it falls back to 1.
void SdlInput::SetGeometry(float pixelsPerPoint, int frameWidth, int frameHeight) {
  _scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  _width = frameWidth;
  _height = frameHeight;
}

// Returns -1 for an unknown finger unless `create` is set, which Translate does only for a finger
// going down.
int SdlInput::FingerId(int64_t sdlFinger, bool create) {
  if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
  if (!create) return -1;
  // The smallest free id, so a hand that lifts and strikes again reuses the same few ids.
  int id = 1;
  // The loop steps `id` once more after finding a free one, hence the decrement below. With 1 and
  // 3 in use, 2 is found free, `id` becomes 3 and is set back to 2.
  for (bool taken = true; taken; ++id)
    taken = std::any_of(_fingers.begin(), _fingers.end(), [id](auto& f) { return f.second == id; });
  --id;
  _fingers[sdlFinger] = id;
  return id;
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touch screen also reports its touches as a mouse; those arrive below as fingers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      float x = e.button.x * _scale, y = e.button.y * _scale;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A repeated press or a release without a press changes nothing, so downs and ups strictly
      // alternate.
      if (down == _mouseDown) return;
      _mouseDown = down;
      if (down)
        out.push_back(PointerDown{MousePointer, x, y});
      else
        out.push_back(PointerUp{MousePointer, x, y});
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
      out.push_back(PointerMove{MousePointer, e.motion.x * _scale, e.motion.y * _scale});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // One notch at a scale of 2 is 96 pixels; turned away from the user, it gives a vertical
      // scroll of -96.
      float notch = PixelsPerNotch * _scale * flip;
      // SDL's positive y is the wheel turned away from the user, which brings the content down.
      out.push_back(
          Wheel{e.wheel.mouseX * _scale, e.wheel.mouseY * _scale, e.wheel.preciseX * notch, -e.wheel.preciseY * notch});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A mouse pretending to be a touch is already the mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Touches are fractions of the window: 0.5 across a frame 1080 wide is pixel 540. The mouse
      // scale plays no part here.
      float x = e.tfinger.x * _width, y = e.tfinger.y * _height;
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERDOWN)
        out.push_back(PointerDown{id, x, y});
      else if (e.type == SDL_FINGERMOTION)
        out.push_back(PointerMove{id, x, y});
      else {
        out.push_back(PointerUp{id, x, y});
        // Erased only after the release is appended, which frees the id for the next finger that
        // goes down.
        _fingers.erase(e.tfinger.fingerId);
      }
      return;
    }
    case SDL_KEYDOWN: {
      auto it = std::find_if(Keys.begin(), Keys.end(), [&](auto& k) { return k.code == e.key.keysym.sym; });
      // Keys absent from the table produce no key event; their characters, if they have any, come
      // through SDL_TEXTINPUT.
      if (it == Keys.end() || (e.key.repeat && !it->repeats)) return;
      bool control = (e.key.keysym.mod & KMOD_CTRL) != 0, shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      if (it->withControlOnly && !control) return;
      out.push_back(KeyDown{it->key, shift, control});
      return;
    }
    case SDL_TEXTINPUT:
      out.push_back(TextInput{e.text.text});
      return;
    case SDL_TEXTEDITING:
      out.push_back(TextEditing{e.edit.text, e.edit.start});
      return;
    default:
      return;
  }
}

// A finger still resting on the glass loses its id here, so its later motion is ignored until it
// goes down anew.
void SdlInput::CancelAll(std::vector<InputEvent>& out) {
  if (_mouseDown) out.push_back(PointerCancel{MousePointer});
  _mouseDown = false;
  for (auto& [sdl, id] : _fingers) out.push_back(PointerCancel{id});
  _fingers.clear();
}

}  // namespace host::device
