/*
 * Turns pointer events into a marker that follows one held pointer. ClickDetector keeps a map of
 * held pointers and, on each update, raises either the down event with a position or the up event.
 * ClickScreenBehavior subscribes to both in OnStart and shows, moves or hides the click zone.
 * ClickScreenInstanceManager builds the overlay from a template and switches it on and off.
 */
#include "app/shell/clickscreen/ClickScreen.h"

#include "host/core/Host.h"
#include "host/core/Input.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/utils/Precondition.h"

#include <variant>

namespace TreskScripts::ClickScreen {

using QUV::Kit::BaseKit::Utils::Precondition;

void ClickDetector::OnEnable() {
  _input = host::Host::Current().InputObserved().Subscribe([this](const host::InputEvent& event) {
    // Screen pixels come y downwards; the marker's placement counts from the bottom.
    const float height = static_cast<float>(host::Host::Current().Screen().height);
    if (auto* d = std::get_if<host::PointerDown>(&event)) _held[d->id] = {d->x, height - d->y};
    // A move of a pointer that is not held, such as a hovering mouse, must not add an entry, or
    // the marker would show without a press.
    if (auto* m = std::get_if<host::PointerMove>(&event); m && _held.contains(m->id))
      _held[m->id] = {m->x, height - m->y};
    if (auto* u = std::get_if<host::PointerUp>(&event)) _held.erase(u->id);
    if (auto* c = std::get_if<host::PointerCancel>(&event)) _held.erase(c->id);
  });
}

void ClickDetector::OnDisable() {
  _input.Reset();
  // Releases are not heard while disabled, so a pointer kept here would count as held after the
  // next enable.
  _held.clear();
}

void ClickDetector::OnUpdate() {
  // Up is raised on every idle frame, not once per release; OnPointerUp filters the repeats. The
  // map is sorted by id, so begin() is the lowest one held.
  if (_held.empty())
    _up.Raise();
  else
    _down.Raise(_held.begin()->second);
}

void ClickScreenBehavior::OnStart() {
  Precondition::CheckNotNull("ClickScreenBehavior", _clickDetector, _clickZone);
  _downSubscription = _clickDetector->OnPointerDownEvent().Subscribe([this](host::Vec2 p) { OnPointerDown(p); });
  _upSubscription = _clickDetector->OnPointerUpEvent().Subscribe([this] { OnPointerUp(); });
}

void ClickScreenBehavior::OnDestroy() {
  _downSubscription.Reset();
  _upSubscription.Reset();
}

void ClickScreenBehavior::OnPointerDown(host::Vec2 position) {
  _clickZone->SetActive(true);
  _shouldDisplay = true;
  // The overlay scales with the screen's width, so both coordinates take the width's ratio.
  host::Node* canvasNode = _canvas ? &_canvas->GetNode() : _clickZone->Parent();
  host::Rect area = canvasNode->Rect().rect();
  const float screenWidth = static_cast<float>(host::Host::Current().Screen().width);
  const float ratio = area.width / screenWidth;
  _clickZone->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Positions count from the canvas centre, hence the half sizes taken off. With a canvas 1000
  // wide on a screen 2000 wide the ratio is 0.5, and a press at x = 1500 lands at 750 - 500 = 250,
  // right of the centre.
  _clickZone->Rect().SetAnchoredPosition({position.x * ratio - area.width / 2, position.y * ratio - area.height / 2});
}

void ClickScreenBehavior::OnPointerUp() {
  // Only the first up after a down gets past this line.
  if (!std::exchange(_shouldDisplay, false)) return;
  _clickZone->SetActive(false);
}

ClickScreenInstanceManager::ClickScreenInstanceManager(host::Node& holder,
                                                       const std::function<host::NodePtr()>& clickScreenTemplate) {
  Precondition::CheckNotNull(clickScreenTemplate);
  host::Node& instance = holder.AddChild(clickScreenTemplate());
  instance.SetActive(false);
  _clickScreenInstance = host::Ref<host::Node>(instance);
}

void ClickScreenInstanceManager::SetScreenVisibility(bool visible) {
  if (_clickScreenInstance) _clickScreenInstance->SetActive(visible);
}

}  // namespace TreskScripts::ClickScreen
