/*
 * Opens the desktop window through SDL, feeds its events to the running host and paints finished
 * frames onto its surface. Open prepares the video system and the window, then calls Refresh for
 * the surface and the scale that input and painting share. Pump waits for events and passes them
 * to Impl::Handle, which either tells the host about a window change or translates input and
 * dispatches it at once. A resize or exposure marks the whole frame as needed, and Present clears
 * the mark after it has painted.
 */
#include "host/device/Window.h"

#include "host/core/Log.h"
#include "host/device/Icon.h"
#include "host/device/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host::device {
namespace {

constexpr const char* Title = "Rondix";
constexpr int IconSize = 64;
constexpr float FallbackDpi = 96;
// The default window takes this share of the display's usable height.
constexpr double DisplayShare = 0.9;

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Picks a portrait window twice as high as wide. A usable area of 1280x800 gives 360x720; one of
// 300x1000 would give 450x900, too wide, so the width is cut to 270 and the height follows at 540.
// Sides are rounded down to even numbers and kept to at least 120x240. The initial rectangle
// serves when SDL cannot tell the display's bounds.
ScreenSize DefaultSize(int display) {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(display, &usable);
  int height = static_cast<int>(usable.h * DisplayShare);
  int width = height / 2;
  if (width > usable.w * DisplayShare) {
    width = static_cast<int>(usable.w * DisplayShare);
    height = width * 2;
  }
  return {std::max(width & ~1, 120), std::max(height & ~1, 240)};
}

// The surface only borrows `pixels`, so it must be freed before they go; SDL keeps its own copy
// for the window. An icon that cannot be made is simply left out.
void SetIcon(SDL_Window* window) {
  auto pixels = DrawIcon(IconSize);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), IconSize, IconSize, 32, IconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // owned by SDL, valid until the window resizes
  SdlInput input;
  std::optional<float> dpi;
  float pixelsPerPoint = 1;
  bool wholeFrame = true;
  // Filled by `input` and emptied by Dispatch within the same Handle call; a member so that its
  // storage is reused.
  std::vector<InputEvent> pending;
  // The value is not read; what counts is that the pointer dies with the window. Clipboards hold
  // it weakly, and a strong copy kept elsewhere would make them believe SDL's video system is
  // still up.
  std::shared_ptr<bool> open = std::make_shared<bool>(true);

  // The window has to go before the video system it belongs to. The quit pairs with the
  // SDL_InitSubSystem in Open, so an Impl may be made only after that succeeded.
  ~Impl() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Fetches the surface again, since a resize invalidates the old one, and derives the scale from
  // it: a surface 1080 wide for a window of 540 points gives 2. Without a surface the window size
  // stands in, so input still gets usable geometry.
  void Refresh() {
    surface = SDL_GetWindowSurface(window);
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    int w = surface ? surface->w : pointsW, h = surface ? surface->h : pointsH;
    pixelsPerPoint = static_cast<float>(w) / std::max(pointsW, 1);
    input.SetGeometry(pixelsPerPoint, w, h);
    wholeFrame = true;
    if (!surface) log::Warn("The window has no surface to paint: {}", SDL_GetError());
  }

  // A density given by the user is taken as it is. A measured one is per point and is scaled: 96
  // at 2 pixels per point reports 192. Without a surface the size is 0 by 0.
  ScreenInfo Screen() const {
    ScreenInfo s;
    s.width = surface ? surface->w : 0;
    s.height = surface ? surface->h : 0;
    if (dpi) {
      s.dpi = *dpi;
    } else {
      float hdpi = 0;
      // SDL returns a negative index on failure; the first display is used then.
      int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
      bool known = SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) == 0 && hdpi > 0;
      s.dpi = (known ? hdpi : FallbackDpi) * pixelsPerPoint;
    }
    // A desktop window has no notch or rounded corners: all of it is safe.
    s.safeX = s.safeY = 0;
    s.safeWidth = s.width;
    s.safeHeight = s.height;
    return s;
  }

  // Nothing called from host.Dispatch may pump this window, because Handle would add to `pending`
  // while this loop walks through it.
  void Dispatch() {
    Host& host = Host::Current();
    for (auto& event : pending) host.Dispatch(event);
    pending.clear();
  }

  void Handle(const SDL_Event& e) {
    Host& host = Host::Current();
    if (e.type == SDL_QUIT) {
      host.Quit();
      return;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          host.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Cancels are delivered before the host hears of the lost focus, so no pointer is left
          // down while the window is in the background.
          input.CancelAll(pending);
          Dispatch();
          host.SetFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          host.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          host.SetPaused(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          wholeFrame = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Must come before Screen(), which reads the new surface and scale.
          Refresh();
          host.SetScreen(Screen());
          break;
        case SDL_WINDOWEVENT_CLOSE:
          host.Quit();
          break;
        default:
          break;
      }
      return;
    }
    input.Translate(e, pending);
    Dispatch();
  }
};

bool Window::DisplayNamed() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER"); }

std::unique_ptr<Window> Window::Open(const WindowSpec& spec) {
  if (!DisplayNamed()) throw NoDisplayError(NoDisplayMessage);
  // Only the display the environment names: left to itself, SDL falls back to an off-screen driver and
  // would run an invisible window. A driver chosen by hand (SDL_VIDEODRIVER) is taken as it is.
  if (!EnvSet("SDL_VIDEODRIVER")) {
    // With both variables set the list is "x11,wayland", which SDL tries in that order. The hint
    // has to be set before the video system starts.
    std::string drivers = EnvSet("DISPLAY") ? "x11" : "";
    if (EnvSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  // The driver's own framebuffer, not a renderer's texture: without a GPU the renderer costs about ten
  // times the memory and start-up time for the same picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Debug("SDL video: {}", SDL_GetError());
    throw NoDisplayError(NoDisplayMessage);
  }
  // From here on Impl's destructor closes the video system, also when a later step throws.
  auto impl = std::make_unique<Impl>();
  impl->dpi = spec.dpi;
  ScreenSize size = spec.size ? *spec.size : DefaultSize(0);
  // Created hidden so that the icon and the corrected size are in place before the user sees it.
  impl->window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!impl->window) throw IoError(std::string("Could not open the window: ") + SDL_GetError());
  SetIcon(impl->window);
  // On a high-density display the window is sized in points; the size asked for is in pixels.
  int pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSizeInPixels(impl->window, &pixelsW, &pixelsH);
  // Asked for 540, a display with 2 pixels per point gives 1080 pixels; the ratio of 2 then sets
  // 270 points, which is 540 pixels.
  if (pixelsW > size.width) {
    float ratio = static_cast<float>(pixelsW) / size.width;
    SDL_SetWindowSize(impl->window, static_cast<int>(std::lround(size.width / ratio)),
                      static_cast<int>(std::lround(size.height / ratio)));
  }
  SDL_SetWindowMinimumSize(impl->window, 120, 120);
  SDL_ShowWindow(impl->window);
  // Asks SDL for the text and composition events that SdlInput passes on; key events alone carry
  // no typed characters.
  SDL_StartTextInput();
  // Comes after the size changes above, so that the surface and scale match the window as shown.
  impl->Refresh();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because Impl must be a complete type where the unique_ptr deletes it.
Window::~Window() = default;

ScreenInfo Window::Screen() const { return _impl->Screen(); }

// While this is true, Present ignores its damage list and copies the full frame, so the caller
// must have painted all of it.
bool Window::NeedsWholeFrame() const { return _impl->wholeFrame; }

bool Window::Pump(double seconds) {
  SDL_Event e;
  // Whole milliseconds, rounded up: waking a little late costs nothing, waking early spins.
  int ms = std::max(0, static_cast<int>(std::ceil(seconds * 1000)));
  if (!SDL_WaitEventTimeout(&e, ms)) return false;
  // After the first event the queue is drained without waiting, so a burst is handled in one call.
  _impl->Handle(e);
  while (SDL_PollEvent(&e)) _impl->Handle(e);
  return true;
}

// Copies the damaged parts of the frame to the window surface, converting to the surface's pixel
// format. If there is no surface or no pixels, or nothing is left after clipping, the whole-frame
// mark stays set for the next call.
void Window::Present(const ui::FrameView& frame, const std::vector<ui::PixelRect>& damage) {
  SDL_Surface* surface = _impl->surface;
  if (!surface || !frame.pixels) return;
  std::vector<ui::PixelRect> whole{{0, 0, frame.width, frame.height}};
  const auto& rects = _impl->wholeFrame ? whole : damage;
  std::vector<SDL_Rect> updated;
  // Frame and surface can differ in size, for instance just after a resize, so only the area they
  // share is copied.
  const int maxW = std::min(frame.width, surface->w), maxH = std::min(frame.height, surface->h);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (const auto& r : rects) {
    // Clips to the shared area: a rectangle at x = -10 and 50 wide covers 0 to 40. Those left
    // without area are skipped.
    int x0 = std::clamp(r.x, 0, maxW), y0 = std::clamp(r.y, 0, maxH);
    int x1 = std::clamp(r.x + r.width, 0, maxW), y1 = std::clamp(r.y + r.height, 0, maxH);
    if (x1 <= x0 || y1 <= y0) continue;
    // The frame's stride counts pixels while the surface's pitch counts bytes, hence the two kinds
    // of arithmetic and the stride times 4 below.
    const uint32_t* src = frame.pixels + static_cast<size_t>(y0) * frame.stride + x0;
    auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y0) * surface->pitch +
                x0 * surface->format->BytesPerPixel;
    // Premultiplied pixels with their alpha dropped are the picture over black: the window is opaque.
    SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_ARGB8888, src, frame.stride * 4, surface->format->format, dst,
                      surface->pitch);
    updated.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (updated.empty()) return;
  if (SDL_UpdateWindowSurfaceRects(_impl->window, updated.data(), static_cast<int>(updated.size())) != 0)
    log::Warn("Could not update the window: {}", SDL_GetError());
  _impl->wholeFrame = false;
}

namespace {

// May outlive the window that handed it out: Get then returns an empty string and Set does
// nothing.
class SystemClipboard final : public ui::Clipboard {
 public:
  explicit SystemClipboard(std::weak_ptr<bool> open) : _open(std::move(open)) {}
  std::string Get() override {
    if (_open.expired()) return {};
    char* text = SDL_GetClipboardText();
    // Copied before the text is released; SDL allocated it, so SDL_free has to release it.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  void Set(const std::string& utf8) override {
    if (!_open.expired() && SDL_SetClipboardText(utf8.c_str()) != 0)
      log::Warn("Could not set the clipboard: {}", SDL_GetError());
  }

 private:
  std::weak_ptr<bool> _open;  // SDL's clipboard lives only as long as its video system
};

}  // namespace

std::shared_ptr<ui::Clipboard> Window::Clipboard() const { return std::make_shared<SystemClipboard>(_impl->open); }

}  // namespace host::device
