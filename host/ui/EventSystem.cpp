#include "host/ui/EventSystem.h"

#include "host/core/Host.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/System.h"
#include "host/ui/detail/Walk.h"

namespace host::ui {

namespace {
// The handler of kind H on exactly this node (a stored target), if it is still there and enabled.
template <class H>
H* On(Node* node) {
  if (!node) return nullptr;
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component& c = node->ComponentAt(i);
    if (!c.ActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(&c)) return h;
  }
  return nullptr;
}

Node* HandlerNode(Node* from, auto* tag) {
  using H = std::remove_pointer_t<decltype(tag)>;
  Node* on = nullptr;
  FindHandler<H>(from, &on);
  return on;
}
}  // namespace

float EventSystem::DragThreshold() const { return DragThresholdAt160Dpi * Host::Current().Screen().dpi / 160.f; }

Node* EventSystem::Raycast(Vec2 pixel) const {
  const ScreenInfo& s = Host::Current().Screen();
  detail::Walk walk;
  detail::Flatten(walk, s.width, s.height);
  return detail::RaycastIn(walk, {pixel.x, pixel.y});
}

void EventSystem::SetSelected(Node* node) {
  if (_selected.Get() == node) return;
  Ref<Node> old = _selected;
  _selected = node;
  if (auto* h = On<SelectHandler>(old.Get())) h->OnDeselect();
  if (_selected.Get() != node) return;  // the deselect moved the selection on
  if (auto* h = On<SelectHandler>(node)) h->OnSelect();
}

std::optional<PointerEvent> EventSystem::Pointer(int id) const {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return std::nullopt;
  return it->second;
}

void EventSystem::Dispatch(const InputEvent& event) {
  std::visit(
      [this](auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, PointerDown>)
          Down(e);
        else if constexpr (std::is_same_v<T, PointerMove>)
          Move(e.id, {e.x, e.y});
        else if constexpr (std::is_same_v<T, PointerUp>)
          Up(e.id, {e.x, e.y}, false);
        else if constexpr (std::is_same_v<T, PointerCancel>) {
          auto it = _pointers.find(e.id);
          if (it != _pointers.end()) Up(e.id, it->second.position, true);
        } else if constexpr (std::is_same_v<T, Wheel>)
          Scroll(e);
        else if constexpr (std::is_same_v<T, KeyDown>)
          KeyPressed(e);
        else if constexpr (std::is_same_v<T, TextInput>) {
          if (auto* h = On<SelectHandler>(_selected.Get())) h->OnText(e.utf8);
        } else if constexpr (std::is_same_v<T, TextEditing>) {
          if (auto* h = On<SelectHandler>(_selected.Get())) h->OnComposition(e.utf8, e.cursor);
        }
      },
      event);
  Host::Current().RequestPaint();
}

void EventSystem::Hover(PointerEvent& p, Node* now) {
  Ref<Node>& hovered = _hovered[p.pointerId];
  Node* target = now ? HandlerNode(now, static_cast<PointerEnterHandler*>(nullptr)) : nullptr;
  if (hovered.Get() == target) return;
  Ref<Node> old = hovered;
  hovered = target;
  if (auto* h = On<PointerExitHandler>(old.Get())) h->OnPointerExit(p);
  if (auto* h = On<PointerEnterHandler>(target)) h->OnPointerEnter(p);
}

void EventSystem::Down(const PointerDown& e) {
  // A finger that goes down again without having come up (a lost event) first lets go.
  if (_pointers.count(e.id)) Up(e.id, _pointers[e.id].position, true);
  PointerEvent p;
  p.pointerId = e.id;
  p.position = p.pressPosition = {e.x, e.y};
  Node* hit = Raycast(p.position);
  p.hit = hit;
  _pointers[e.id] = p;
  Hover(_pointers[e.id], hit);

  Node* selectable = hit ? HandlerNode(hit, static_cast<SelectHandler*>(nullptr)) : nullptr;
  SetSelected(selectable);

  Node* downNode = hit ? HandlerNode(hit, static_cast<PointerDownHandler*>(nullptr)) : nullptr;
  Node* clickNode = hit ? HandlerNode(hit, static_cast<PointerClickHandler*>(nullptr)) : nullptr;
  Node* dragNode = hit ? HandlerNode(hit, static_cast<DragHandler*>(nullptr)) : nullptr;
  _clickTargets[e.id] = clickNode;
  _dragTargets[e.id] = dragNode;
  _pointers[e.id].press = downNode ? downNode : clickNode;
  if (auto* h = On<PointerDownHandler>(downNode)) h->OnPointerDown(_pointers[e.id]);
  if (auto* h = On<DragHandler>(dragNode)) h->OnInitializePotentialDrag(_pointers[e.id]);
}

void EventSystem::Move(int id, Vec2 position) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  PointerEvent& p = it->second;
  p.delta = position - p.position;
  p.position = position;
  Node* hit = Raycast(position);
  p.hit = hit;
  Hover(p, hit);
  Node* dragNode = _dragTargets[id].Get();
  if (!dragNode) return;
  if (!p.dragging && (!p.useDragThreshold || (position - p.pressPosition).Length() >= DragThreshold())) {
    p.dragging = true;
    p.eligibleForClick = false;
    // The press gives way to the drag: a button under a scrolling finger lets go and will not click.
    if (Node* press = p.press.Get(); press && press != dragNode) {
      if (auto* h = On<PointerUpHandler>(press)) h->OnPointerUp(p);
      p.press.Reset();
    }
    if (auto* h = On<DragHandler>(dragNode)) h->OnBeginDrag(p);
  }
  if (p.dragging)
    if (auto* h = On<DragHandler>(_dragTargets[id].Get())) h->OnDrag(p);
}

void EventSystem::Up(int id, Vec2 position, bool cancelled) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  PointerEvent p = it->second;
  _pointers.erase(it);
  p.delta = position - p.position;
  p.position = position;
  Node* hit = cancelled ? nullptr : Raycast(position);
  p.hit = hit;
  Ref<Node> clickTarget = _clickTargets[id], dragTarget = _dragTargets[id];
  _clickTargets.erase(id);
  _dragTargets.erase(id);
  if (auto* h = On<PointerUpHandler>(p.press.Get())) h->OnPointerUp(p);
  if (!cancelled && p.eligibleForClick && clickTarget && hit &&
      HandlerNode(hit, static_cast<PointerClickHandler*>(nullptr)) == clickTarget.Get())
    if (auto* h = On<PointerClickHandler>(clickTarget.Get())) h->OnPointerClick(p);
  if (p.dragging)
    if (auto* h = On<DragHandler>(dragTarget.Get())) h->OnEndDrag(p);
  Hover(p, nullptr);
  _hovered.erase(id);
}

void EventSystem::Scroll(const Wheel& w) {
  PointerEvent p;
  p.pointerId = MousePointer;
  p.position = p.pressPosition = {w.x, w.y};
  p.scrollDelta = {w.dx, w.dy};
  Node* hit = Raycast(p.position);
  p.hit = hit;
  if (auto* h = FindHandler<ScrollHandler>(hit)) h->OnScroll(p);
}

void EventSystem::KeyPressed(const KeyDown& k) {
  auto* h = On<SelectHandler>(_selected.Get());
  if (k.key == host::Key::Escape) {
    // Escape first leaves a field being edited; only then is it the back key.
    if (h) {
      SetSelected(nullptr);
      return;
    }
    _back.Raise();
    return;
  }
  if (h) h->OnKey(k);
}

}  // namespace host::ui
