#pragma once
// The interface system of the running host: it dispatches input to canvases, runs animations and layout,
// and paints the damaged parts of the window. The device shows its frames; rondix-drive inspects it.
#include "host/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::ui {

// Window pixels, y downwards, origin at the top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The painted window: premultiplied ARGB32, one uint32_t a pixel.
struct FrameView {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;  // stride in pixels
};

// A node on screen, as a script or a test sees it.
struct VisibleNode {
  std::string name;
  std::string text;   // the text it shows, if it is a label
  PixelRect rect;     // its bounds on screen
  bool interactable;  // a raycast at its centre reaches it or a handler above it in its own subtree
};

class EventSystem;
class TweenRunner;
namespace detail {
struct Registry;
}

class Ui {
 public:
  // The running host's interface system, made on first use; it registers its phases and the input handler.
  static Ui& Get();
  // Made by the host's slot; use Get().
  Ui();
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  EventSystem& Events();
  TweenRunner& Tweens();
  // The next frame repaints the whole window.
  void InvalidateAll();

  FrameView Frame() const;
  // The areas repainted by the last frame; empty when nothing changed.
  const std::vector<PixelRect>& Damage() const;
  // Animations, tweens, scroll inertia or transitions are under way.
  bool Busy() const;

  // Every visible node, back to front.
  std::vector<VisibleNode> VisibleNodes() const;
  // A node by name, or by visible text when the target is written in double quotes; of several, the topmost.
  std::optional<VisibleNode> FindTarget(std::string_view target) const;

  // The system's own state, for the interface's components.
  struct Impl;
  Impl& Internals() { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::ui
