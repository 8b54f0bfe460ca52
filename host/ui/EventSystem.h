#pragma once
// Pointer and keyboard events. Raw input in window pixels becomes events on the topmost raycast target:
// canvases by sorting order, then hierarchy order, back to front. A component receives what it implements
// among the handler interfaces below; an event goes to the first node from the hit upwards that handles it.
// Every pointer id is independent, so several fingers press, drag and release at once. Main thread.
#include "host/core/Event.h"
#include "host/core/Input.h"
#include "host/scene/Geometry.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host::ui {

// One pointer's state as handlers see it; positions in window pixels, y downwards.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;          // since the previous move
  Vec2 pressPosition;  // where it went down
  Vec2 scrollDelta;    // the wheel; positive y scrolls content up
  Ref<Node> hit;       // the node under the pointer now
  Ref<Node> press;     // the node that took the press, if any
  bool dragging = false;
  // Handlers clear it to keep the release from counting as a click (a drag began).
  bool eligibleForClick = true;
  // Set by a drag handler in OnInitializePotentialDrag to start dragging at once, without the threshold.
  bool useDragThreshold = true;
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
// Dragging: the potential drag begins on press; the drag itself once the pointer moves past the threshold.
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& e) {}
  virtual void OnBeginDrag(PointerEvent& e) {}
  virtual void OnDrag(PointerEvent& e) {}
  virtual void OnEndDrag(PointerEvent& e) {}
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};
// The selected object receives keys and text.
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnKey(const KeyDown& key) {}
  virtual void OnText(const std::string& utf8) {}
  virtual void OnComposition(const std::string& utf8, int cursor) {}
};

class EventSystem {
 public:
  // Drags start once a pointer moved this far, in pixels at 160 dpi (scaled by the screen's dpi).
  static constexpr float DragThresholdAt160Dpi = 10;
  float DragThreshold() const;

  void Dispatch(const InputEvent& event);

  // The topmost node with a raycast target at a window pixel, or nullptr.
  Node* Raycast(Vec2 pixel) const;

  Node* Selected() const { return _selected.Get(); }
  void SetSelected(Node* node);
  // A pointer that is down now, for views that poll (the effects area).
  std::optional<PointerEvent> Pointer(int id) const;
  bool AnyPointerDown() const { return !_pointers.empty(); }
  // Every pointer that is down, by id.
  std::vector<PointerEvent> Pointers() const;
  // The selection moved (to null when nothing is selected): the device shows or hides the keyboard.
  Event<Node*>& SelectionChanged() { return _selectionChanged; }

  // Escape, the back key. Raised unless the selected object swallows it or a trap takes it.
  Event<>& Back() { return _back; }
  // A layer drawn over the whole application by a platform service (a full-window ad) takes the back key
  // while `owner` lives, as that service's own window would: the newest trap answers, the application
  // hears nothing.
  void TrapBack(Node& owner, std::function<void()> onBack);

 private:
  void Down(const PointerDown& e);
  void Move(int id, Vec2 position);
  void Up(int id, Vec2 position, bool cancelled);
  void Scroll(const Wheel& w);
  void KeyPressed(const KeyDown& k);
  void Hover(PointerEvent& p, Node* now);

  std::unordered_map<int, PointerEvent> _pointers;
  std::unordered_map<int, Ref<Node>> _clickTargets, _dragTargets, _hovered;
  Ref<Node> _selected;
  Event<> _back;
  std::vector<std::pair<Ref<Node>, std::function<void()>>> _backTraps;
  Event<Node*> _selectionChanged;
};

// Finds the first component from `node` upwards that implements handler H, with the node that carries it.
template <class H>
H* FindHandler(Node* node, Node** on = nullptr) {
  for (Node* n = node; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component& c = n->ComponentAt(i);
      if (!c.ActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(&c)) {
        if (on) *on = n;
        return h;
      }
    }
  }
  return nullptr;
}

}  // namespace host::ui
