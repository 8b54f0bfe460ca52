#pragma once
// What the interface's own components share with the system that runs them; not for callers outside host/ui.
#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace host {
class Node;
}
namespace host::render {
class TextLayoutCache;
}

namespace host::ui {
class Canvas;
class Graphic;
class EventSystem;
class Animator;
class LayoutGroup;
class ScrollRect;
class TweenRunner;
class Clipboard;

namespace detail {

// Every registry holds raw pointers: components register in OnEnable and leave in OnDisable, which also runs
// when they are destroyed, so a pointer here is always to a live component.
// Advanced once a frame in the Animate phase; Busy while it moves.
struct Ticking {
  virtual ~Ticking() = default;
  virtual void Tick() = 0;
  virtual bool Busy() const = 0;
};

struct Registry {
  std::vector<Canvas*> canvases;
  std::vector<Ticking*> ticking;
  std::vector<LayoutGroup*> layouts;
  uint64_t nextSequence = 1;
  bool layoutDirty = true;              // every canvas lays out again
  std::vector<Ref<Node>> dirtyLayouts;  // only the layouts around these nodes do
};

// The registry of the running interface system, made on first use; TryReg is null once it is gone (while the
// host tears down its scenes).
Registry& Reg();
Registry* TryReg();
EventSystem& Events();
EventSystem* TryEvents();
TweenRunner& Tweens();
// Layouts of the labels painted lately.
render::TextLayoutCache& Layouts();
// Something under a canvas changed its look: the next frame repaints where it was and where it is.
void MarkChanged();
// The layout a node takes part in must be rebuilt: its own group or fitter, or its parent's.
void MarkLayoutDirty(Node& node);
template <class T>
void Add(std::vector<T*>& list, T* item) {
  for (T* t : list)
    if (t == item) return;
  list.push_back(item);
}
template <class T>
void Remove(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace detail
}  // namespace host::ui
