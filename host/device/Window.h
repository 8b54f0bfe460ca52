#pragma once
// The program's one window: resizable, titled, with our icon, painted through the plain window surface.
// Input is dispatched to the running host as it arrives; focus, minimising, closing and resizing reach the
// host as SetFocus, SetPaused, Quit and SetScreen. Main thread only.
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/device/Options.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Ui.h"

#include <memory>
#include <optional>
#include <vector>

namespace host::device {

// There is no display to open a window on.
class NoDisplayError : public IoError {
 public:
  using IoError::IoError;
};

struct WindowSpec {
  std::optional<ScreenSize> size;  // frame pixels; default an 18:9 window that fits the display
  std::optional<float> dpi;        // default the display's
};

class Window {
 public:
  // The line a user sees when there is no display.
  static constexpr const char* NoDisplayMessage =
      "rondix: no display available (set DISPLAY or run under a desktop session)";
  // Whether the environment names a display (or a video driver chosen by hand) at all.
  static bool DisplayNamed();

  // Opens and shows the window. Raises NoDisplayError when there is no display, IoError when the window
  // cannot be made.
  static std::unique_ptr<Window> Open(const WindowSpec& spec);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The frame's size in pixels (more than the window's points on a high-density display), density and
  // safe area.
  ScreenInfo Screen() const;
  // Sleeps until an event arrives or `seconds` pass, then handles every pending event: input goes to
  // Host::Dispatch at once, window changes to the host. Returns whether any event came.
  bool Pump(double seconds);
  // Copies the damaged parts of the frame to the window. After the window was uncovered or resized it
  // copies the whole frame, whatever the damage.
  void Present(const ui::FrameView& frame, const std::vector<ui::PixelRect>& damage);
  // The window was uncovered or resized and needs the whole frame again.
  bool NeedsWholeFrame() const;

  // The system's clipboard, for the interface system's input fields. It reads as empty once the window is
  // gone.
  std::shared_ptr<ui::Clipboard> Clipboard() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::device
