/*
 * Raw pointer, wheel, key and text input becomes handler calls on scene nodes. Dispatch picks a
 * path by input type; the pointer paths raycast the position, climb from the hit to the nearest
 * node with an enabled handler, and call the matching components there. Per-pointer maps carry
 * state from press to release: Down fills them, Move reads them to start and feed a drag, and Up
 * empties them. Keys and text skip the raycast and go to the selected node, which a press can
 * change. Targets kept between events are Refs, because their nodes may be destroyed in the
 * meantime.
 */
#include "host/ui/EventSystem.h"

#include "host/core/Host.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/System.h"
#include "host/ui/detail/Walk.h"

#include <algorithm>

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

// Every enabled component of this node that handles H gets the event, in component order (a scroll view
// and the list that watches its drags sit on one node). Handlers may destroy the node meanwhile.
template <class H, class F>
bool Each(Node* node, F&& f) {
  if (!node) return false;
  // Targets are gathered before the first call, because a handler may add or remove components and
  // upset a walk over the live list.
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component& c = node->ComponentAt(i);
    if (c.ActiveAndEnabled() && dynamic_cast<H*>(&c)) targets.emplace_back(&c);
  }
  // The enabled state is tested again: if the first handler disables the second, the second hears
  // nothing.
  for (auto& t : targets)
    if (Component* c = t.Get(); c && c->ActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  return !targets.empty();
}

// The tag only carries the type H; the pointer's value is not read. The component FindHandler
// returns is dropped, since Each looks up all matching components on the node by itself.
Node* HandlerNode(Node* from, auto* tag) {
  using H = std::remove_pointer_t<decltype(tag)>;
  Node* on = nullptr;
  FindHandler<H>(from, &on);
  return on;
}
}  // namespace

// Scales with density to keep the physical distance about equal: at 320 dpi it is 10 * 320 / 160 =
// 20 pixels.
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
  // Stored before anyone is told, so a listener that asks Selected() gets the new node and a
  // nested SetSelected compares against it.
  _selected = node;
  _selectionChanged.Raise(node);
  Each<SelectHandler>(old.Get(), [](SelectHandler& h) { h.OnDeselect(); });
  if (_selected.Get() != node) return;  // the deselect moved the selection on
  Each<SelectHandler>(node, [](SelectHandler& h) { h.OnSelect(); });
}

std::vector<PointerEvent> EventSystem::Pointers() const {
  std::vector<PointerEvent> out;
  out.reserve(_pointers.size());
  for (auto& [id, p] : _pointers) out.push_back(p);
  // The map has no fixed order; sorting keeps the result steady from call to call.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.pointerId < b.pointerId; });
  return out;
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
          // A cancel reuses the last known position, so the delta that Up computes is zero.
          if (it != _pointers.end()) Up(e.id, it->second.position, true);
        } else if constexpr (std::is_same_v<T, Wheel>)
          Scroll(e);
        else if constexpr (std::is_same_v<T, KeyDown>)
          KeyPressed(e);
        else if constexpr (std::is_same_v<T, TextInput>) {
          Each<SelectHandler>(_selected.Get(), [&](SelectHandler& h) { h.OnText(e.utf8); });
        } else if constexpr (std::is_same_v<T, TextEditing>) {
          Each<SelectHandler>(_selected.Get(), [&](SelectHandler& h) { h.OnComposition(e.utf8, e.cursor); });
        }
      },
      event);
  Host::Current().RequestPaint();
}

void EventSystem::Hover(PointerEvent& p, Node* now) {
  Ref<Node>& hovered = _hovered[p.pointerId];
  // Only a node with an enter handler counts as hovered, so moving between two children of one
  // such node resolves to the same target and raises nothing.
  Node* target = now ? HandlerNode(now, static_cast<PointerEnterHandler*>(nullptr)) : nullptr;
  if (hovered.Get() == target) return;
  Ref<Node> old = hovered;
  hovered = target;
  Each<PointerExitHandler>(old.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(p); });
  Each<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Down(const PointerDown& e) {
  // A finger that goes down again without having come up (a lost event) first lets go.
  if (_pointers.contains(e.id)) Up(e.id, _pointers[e.id].position, true);
  PointerEvent p;
  p.pointerId = e.id;
  p.position = p.pressPosition = {e.x, e.y};
  Node* hit = Raycast(p.position);
  p.hit = hit;
  // Stored before the first handler runs, so handlers that poll Pointer or AnyPointerDown already
  // find this press.
  _pointers[e.id] = p;
  Hover(_pointers[e.id], hit);

  Node* selectable = hit ? HandlerNode(hit, static_cast<SelectHandler*>(nullptr)) : nullptr;
  // A press on nothing selectable passes null here and clears the selection.
  SetSelected(selectable);

  Node* downNode = hit ? HandlerNode(hit, static_cast<PointerDownHandler*>(nullptr)) : nullptr;
  Node* clickNode = hit ? HandlerNode(hit, static_cast<PointerClickHandler*>(nullptr)) : nullptr;
  Node* dragNode = hit ? HandlerNode(hit, static_cast<DragHandler*>(nullptr)) : nullptr;
  // Click and drag targets are fixed at the press, so a drag stays with its node after the pointer
  // leaves it.
  _clickTargets[e.id] = clickNode;
  _dragTargets[e.id] = dragNode;
  _pointers[e.id].press = downNode ? downNode : clickNode;
  Each<PointerDownHandler>(downNode, [&](PointerDownHandler& h) { h.OnPointerDown(_pointers[e.id]); });
  // Handlers get the live map entry, not a copy: a useDragThreshold cleared here is what Move
  // tests later.
  Each<DragHandler>(dragNode, [&](DragHandler& h) { h.OnInitializePotentialDrag(_pointers[e.id]); });
}

void EventSystem::Move(int id, Vec2 position) {
  auto it = _pointers.find(id);
  // A pointer that is not down has no entry, so its moves are ignored and raise no hover events.
  if (it == _pointers.end()) return;
  PointerEvent& p = it->second;
  p.delta = position - p.position;
  p.position = position;
  Node* hit = Raycast(position);
  p.hit = hit;
  Hover(p, hit);
  Node* dragNode = _dragTargets[id].Get();
  if (!dragNode) return;
  // Measured from the press point, so slow small moves add up. With a threshold of 20, an offset
  // of (12, 16) has length 20 and starts the drag.
  if (!p.dragging && (!p.useDragThreshold || (position - p.pressPosition).Length() >= DragThreshold())) {
    p.dragging = true;
    p.eligibleForClick = false;
    // The press gives way to the drag: a button under a scrolling finger lets go and will not click.
    if (Node* press = p.press.Get(); press && press != dragNode) {
      Each<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
      p.press.Reset();
    }
    Each<DragHandler>(dragNode, [&](DragHandler& h) { h.OnBeginDrag(p); });
  }
  // The target is resolved again because OnBeginDrag may have destroyed it. The move that starts a
  // drag also delivers its first OnDrag.
  if (p.dragging) Each<DragHandler>(_dragTargets[id].Get(), [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Up(int id, Vec2 position, bool cancelled) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  // A copy, since the entry is erased before the handlers run; to them the pointer is already up.
  PointerEvent p = it->second;
  _pointers.erase(it);
  p.delta = position - p.position;
  p.position = position;
  Node* hit = cancelled ? nullptr : Raycast(position);
  p.hit = hit;
  Ref<Node> clickTarget = _clickTargets[id], dragTarget = _dragTargets[id];
  _clickTargets.erase(id);
  _dragTargets.erase(id);
  Each<PointerUpHandler>(p.press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
  // The release must resolve to the node chosen at the press: sliding off a button loses the
  // click, sliding back on keeps it if no drag began.
  if (!cancelled && p.eligibleForClick && clickTarget && hit &&
      HandlerNode(hit, static_cast<PointerClickHandler*>(nullptr)) == clickTarget.Get())
    Each<PointerClickHandler>(clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.dragging) Each<DragHandler>(dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(p); });
  // A released pointer leaves whatever it hovered, even if it is still above it.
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
  Node* on = nullptr;
  // A null hit leaves `on` null, and Each then does nothing.
  FindHandler<ScrollHandler>(hit, &on);
  Each<ScrollHandler>(on, [&](ScrollHandler& h) { h.OnScroll(p); });
}

void EventSystem::TrapBack(Node& owner, std::function<void()> onBack) {
  // No call removes a trap; it ends with its owner, and KeyPressed drops it at the next back
  // press.
  _backTraps.emplace_back(Ref<Node>(&owner), std::move(onBack));
}

void EventSystem::KeyPressed(const KeyDown& k) {
  bool selected = On<SelectHandler>(_selected.Get()) != nullptr;
  if (k.key == host::Key::Escape) {
    // Escape first leaves a field being edited; only then is it the back key.
    if (selected) {
      SetSelected(nullptr);
      return;
    }
    // With dead owners purged, the last entry is the newest trap still in force.
    std::erase_if(_backTraps, [](const auto& trap) { return !trap.first; });
    if (!_backTraps.empty()) {
      auto onBack = _backTraps.back().second;  // a copy: the trap may go while it answers
      onBack();
      return;
    }
    _back.Raise();
    return;
  }
  Each<SelectHandler>(_selected.Get(), [&](SelectHandler& h) { h.OnKey(k); });
}

}  // namespace host::ui
