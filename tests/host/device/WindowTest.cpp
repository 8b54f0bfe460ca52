// The window under SDL's dummy video driver: no display needed, but real SDL events and a real surface.
#include "host/device/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace host;
using namespace host::device;

namespace {

struct WindowTest : testing::Test {
  std::unique_ptr<Host> host;
  std::unique_ptr<Window> window;
  std::vector<InputEvent> received;

  void SetUp() override {
    // SDL reads this variable when its video part starts, so it has to be set before Window::Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    host = std::make_unique<Host>(std::make_unique<SimulatedClock>());
    host->SetInputHandler([this](const InputEvent& e) { received.push_back(e); });
    window = Window::Open({ScreenSize{300, 600}, 200.0f});
  }
  void TearDown() override {
    // The window goes first, while the host it reports to is still alive.
    window.reset();
    host.reset();
    unsetenv("SDL_VIDEODRIVER");
  }
  // Takes a copy because SDL_PushEvent wants a non-const pointer; SDL copies the event into its
  // queue. It returns 1 when the event was queued and 0 when a filter dropped it. A failed ASSERT
  // leaves only this function, not the calling test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
  }
  // The tests hold no SDL_Window, so it is looked up by id. SDL hands ids out counting up, hence
  // the search rather than a fixed 1. Returns null when no window is found.
  static SDL_Surface* Surface() {
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
    return nullptr;
  }
};

TEST_F(WindowTest, ScreenIsTheAskedSizeAndDensity) {
  auto s = window->Screen();
  EXPECT_EQ(s.width, 300);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.dpi, 200.0f);
  EXPECT_EQ(s.safeWidth, 300);
  EXPECT_EQ(s.safeHeight, 600);
}

TEST_F(WindowTest, InputIsDispatchedAndWindowChangesReachTheHost) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 40;
  Push(down);
  window->Pump(0);
  ASSERT_EQ(received.size(), 1u);
  // Window points and frame pixels coincide under this driver, so 40 stays 40.
  EXPECT_FLOAT_EQ(std::get<PointerDown>(received[0]).y, 40);

  // Losing focus with the mouse down ends its touch before the host hears of the focus.
  std::vector<bool> focusAtCancel;
  // Replaces the recording handler and notes the host's focus at the moment of the cancel; true
  // means the host had not yet been told of the loss.
  host->SetInputHandler([&](const InputEvent& e) {
    if (std::holds_alternative<PointerCancel>(e)) focusAtCancel.push_back(host->Focused());
  });
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  window->Pump(0);
  // One entry also shows that the minimise event, coming after the focus loss, does not cancel the
  // same pointer again.
  EXPECT_EQ(focusAtCancel, std::vector<bool>{true});
  EXPECT_FALSE(host->Focused());
  EXPECT_TRUE(host->Paused());
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  window->Pump(0);
  EXPECT_TRUE(host->Focused());
  EXPECT_FALSE(host->Paused());

  EXPECT_FALSE(host->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window->Pump(0);
  EXPECT_TRUE(host->QuitRequested());
}

TEST_F(WindowTest, AResizeTellsTheHostTheNewScreen) {
  std::vector<int> widths;
  auto sub = host->ScreenChanged().Subscribe([&](const ScreenInfo& s) { widths.push_back(s.width); });
  // Goes around the Window on purpose: SDL resizes and queues its own event, and Pump has to pass
  // it on.
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_SetWindowSize(w, 400, 700);
  window->Pump(0);
  // A single entry, so one resize is announced once and not once per SDL event.
  EXPECT_EQ(widths, std::vector<int>{400});
  EXPECT_EQ(window->Screen().height, 700);
}

TEST_F(WindowTest, PresentCopiesTheDamageClippedToTheWindow) {
  // A frame larger than the window (the interface has not caught up with a resize yet).
  const int w = 320, h = 620;
  std::vector<uint32_t> pixels(w * h, 0xff112233);
  for (int y = 10; y < 20; ++y)
    for (int x = 280; x < w; ++x) pixels[y * w + x] = 0xffaabbcc;
  ui::FrameView frame{pixels.data(), w, h, w};
  window->Present(frame, {});  // the first present copies everything
  EXPECT_FALSE(window->NeedsWholeFrame());
  // The whole frame changes colour but only the damage is declared, so the new colour outside the
  // damage would reveal that too much was copied.
  for (auto& p : pixels) p = 0xff445566;
  // The first rectangle spans x from 290 to 389, past both the 300 wide window and the 320 wide
  // frame, so only 290 to 299 may be copied. The second lies wholly above and left of the window
  // and must copy nothing.
  window->Present(frame, {{290, 10, 100, 10}, {-50, -50, 10, 10}});

  SDL_Surface* surface = Surface();
  ASSERT_NE(surface, nullptr);
  auto at = [&](int x, int y) {
    // The pitch is the length of a row in bytes and a pixel takes four, so pitch / 4 steps one row
    // in pixels, padding included.
    Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    Uint8 r, g, b;
    // Unpacking by the surface's own format makes the comparison independent of its channel order;
    // alpha is left out.
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  EXPECT_EQ(at(295, 15), 0x445566);  // damaged
  EXPECT_EQ(at(285, 15), 0xaabbcc);  // left of the damage: the first frame still
  EXPECT_EQ(at(0, 0), 0x112233);
  EXPECT_EQ(at(299, 599), 0x112233);
}

TEST_F(WindowTest, TheClipboardHoldsTextUntilTheWindowCloses) {
  auto clipboard = window->Clipboard();
  clipboard->Set("Pads — 120 BPM");
  EXPECT_EQ(clipboard->Get(), "Pads — 120 BPM");
  // The clipboard object outlives its window. After this, Get must answer with an empty string and
  // Set must simply return, without touching what the window has released.
  window.reset();
  EXPECT_EQ(clipboard->Get(), "");
  clipboard->Set("ignored");
}

// Neither an unset display nor one that does not answer may end in a window nobody can see.
TEST(WindowWithoutDisplay, SaysSoInOneLine) {
  // The cast gives both elements the type const char*, without which the list has no common type
  // to deduce.
  for (const char* display : {static_cast<const char*>(nullptr), ":8765"}) {
    // A Wayland session or the dummy driver set by other tests would let the window open, so all
    // three variables go before each attempt.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    if (display) setenv("DISPLAY", display, 1);
    Host host{std::make_unique<SimulatedClock>()};
    try {
      Window::Open({});
      // Reached only when Open did not throw.
      ADD_FAILURE() << "opened a window on " << (display ? display : "no display");
    } catch (const NoDisplayError& e) {
      EXPECT_STREQ(e.what(), "rondix: no display available (set DISPLAY or run under a desktop session)");
    }
    unsetenv("DISPLAY");
  }
}

}  // namespace
