/*
 * Feeds hand-built SDL events to a SdlInput and checks the InputEvents it appends. The free
 * functions fill in only the fields a case needs, on a zeroed event. Feed clears the output
 * vector, translates one event and returns a copy of what came out. The translator remembers which
 * pointers are down, so the order of Feed calls within a test matters, while gtest builds a new
 * fixture for each test.
 */
#include "host/device/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace host;
using namespace host::device;

namespace {

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points. The default
// touch id 7 is arbitrary; it only has to differ from SDL_MOUSE_TOUCHID, which a later case passes
// on purpose.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

struct Fixture : testing::Test {
  SdlInput input;
  std::vector<InputEvent> out;
  // Mouse points are multiplied by 2 and finger fractions by 1080 and 2160, so the point (10, 20)
  // becomes (20, 40) and the finger at (0.5, 0.25) becomes (540, 540).
  void SetUp() override { input.SetGeometry(2, 1080, 2160); }
  std::vector<InputEvent> Feed(const SDL_Event& e) {
    out.clear();
    input.Translate(e, out);
    return out;
  }
};

using SdlInputTest = Fixture;

TEST_F(SdlInputTest, TheMouseIsFingerZeroAndMovesOnlyWhileDown) {
  EXPECT_TRUE(Feed(Motion(10, 10)).empty());
  auto down = Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
  ASSERT_EQ(down.size(), 1u);
  auto& d = std::get<PointerDown>(down[0]);
  EXPECT_EQ(d.id, MousePointer);
  EXPECT_FLOAT_EQ(d.x, 20);  // window points scaled to frame pixels
  EXPECT_FLOAT_EQ(d.y, 40);
  EXPECT_FLOAT_EQ(std::get<PointerMove>(Feed(Motion(11, 21))[0]).x, 22);
  // The left button is still held here, so a right press must not start a second pointer or
  // disturb the first; the release that follows still ends MousePointer.
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)).empty());
  EXPECT_EQ(std::get<PointerUp>(Feed(Button(SDL_MOUSEBUTTONUP, 12, 22))[0]).id, MousePointer);
  EXPECT_TRUE(Feed(Motion(13, 23)).empty());
  // A touch screen's copy of its touches as a mouse is not a second pointer.
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlInputTest, TouchesGetTheirOwnIdsFromOneAndFreedIdsAreReused) {
  auto a = Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  auto& ad = std::get<PointerDown>(a[0]);
  EXPECT_EQ(ad.id, 1);
  EXPECT_FLOAT_EQ(ad.x, 540);
  EXPECT_FLOAT_EQ(ad.y, 540);
  EXPECT_EQ(std::get<PointerDown>(Feed(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f))[0]).id, 2);
  EXPECT_EQ(std::get<PointerMove>(Feed(Finger(SDL_FINGERMOTION, 9001, 0.6f, 0.3f))[0]).id, 1);
  EXPECT_EQ(std::get<PointerUp>(Feed(Finger(SDL_FINGERUP, 9001, 0.6f, 0.3f))[0]).id, 1);
  // Finger 9001 has gone up and freed id 1 while finger 42 still holds 2, so the new finger takes
  // 1 and not 3.
  EXPECT_EQ(std::get<PointerDown>(Feed(Finger(SDL_FINGERDOWN, 77, 0.2f, 0.2f))[0]).id, 1);
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f)).empty());  // never went down
  // The mirror of the mouse case: a touch that SDL made from the mouse is dropped, or one press
  // would give two pointers.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f, SDL_MOUSE_TOUCHID)).empty());

  // With the mouse down as 0, finger 77 as 1 and finger 42 as 2, CancelAll has three pointers to
  // end.
  Feed(Button(SDL_MOUSEBUTTONDOWN, 1, 1));
  out.clear();
  input.CancelAll(out);
  std::vector<int> cancelled;
  cancelled.reserve(out.size());
  for (auto& e : out) cancelled.push_back(std::get<PointerCancel>(e).id);
  // Sorted so that the check does not depend on the order of the cancels.
  std::sort(cancelled.begin(), cancelled.end());
  EXPECT_EQ(cancelled, (std::vector<int>{0, 1, 2}));
  // CancelAll also forgets the pointers: finger 42 lifting afterwards yields no PointerUp for a
  // touch that has already ended.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 42, 0.1f, 0.1f)).empty());
}

TEST_F(SdlInputTest, TheWheelScrollsInPixelsWithContentFollowingTheFinger) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1;  // turned away from the user
  e.wheel.mouseX = 100;
  e.wheel.mouseY = 50;
  auto w = std::get<Wheel>(Feed(e)[0]);
  EXPECT_FLOAT_EQ(w.x, 200);
  EXPECT_FLOAT_EQ(w.dy, -2 * SdlInput::PixelsPerNotch);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_FLOAT_EQ(std::get<Wheel>(Feed(e)[0]).dy, 2 * SdlInput::PixelsPerNotch);
}

TEST_F(SdlInputTest, KeysMapToTheHostsAndShortcutsNeedControl) {
  // When expected is false the event must yield nothing, and the key and modifier fields are not
  // looked at.
  struct Case {
    SDL_Event event;
    bool expected;
    Key key;
    bool shift, control;
  };
  const std::vector<Case> cases{
      {KeyEvent(SDLK_ESCAPE), true, Key::Escape, false, false},
      {KeyEvent(SDLK_ESCAPE, 0, 1), false, {}, false, false},  // held: one back, not many
      {KeyEvent(SDLK_BACKSPACE, 0, 1), true, Key::Backspace, false, false},
      {KeyEvent(SDLK_LEFT, KMOD_LSHIFT), true, Key::Left, true, false},
      {KeyEvent(SDLK_KP_ENTER), true, Key::Enter, false, false},
      {KeyEvent(SDLK_F12), true, Key::F12, false, false},
      {KeyEvent(SDLK_c), false, {}, false, false},  // arrives as text
      {KeyEvent(SDLK_c, KMOD_RCTRL), true, Key::C, false, true},
      {KeyEvent(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), true, Key::Z, true, true},
      {KeyEvent(SDLK_q, KMOD_LCTRL), false, {}, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    auto events = Feed(cases[i].event);
    // Must be an ASSERT: the code below reads events[0], which does not exist when the translation
    // came out empty.
    ASSERT_EQ(events.size(), cases[i].expected ? 1u : 0u) << "case " << i;
    if (!cases[i].expected) continue;
    auto k = std::get<KeyDown>(events[0]);
    EXPECT_EQ(k.key, cases[i].key) << "case " << i;
    EXPECT_EQ(k.shift, cases[i].shift) << "case " << i;
    EXPECT_EQ(k.control, cases[i].control) << "case " << i;
  }
}

TEST_F(SdlInputTest, TextAndCompositionPassThrough) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "ü", sizeof e.text.text);
  EXPECT_EQ(std::get<TextInput>(Feed(e)[0]).utf8, "ü");
  // The event is a union, so it is zeroed again to keep bytes of the text event out of the editing
  // event.
  e = {};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, "にほ", sizeof e.edit.text);
  // The cursor counts characters, not bytes: 2 stands after both characters, though they take six
  // bytes in UTF-8.
  e.edit.start = 2;
  auto editing = std::get<TextEditing>(Feed(e)[0]);
  EXPECT_EQ(editing.utf8, "にほ");
  EXPECT_EQ(editing.cursor, 2);
}

}  // namespace
