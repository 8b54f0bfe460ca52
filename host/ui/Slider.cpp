/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. A press or
 * drag is turned into a 0..1 share of the track, then into a value that passes through Set, where
 * it is clamped, rounded if asked, stored, drawn and announced. Setup calls such as a new range
 * take the same path silently.
 */
#include "host/ui/Slider.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"

#include <cmath>

namespace host::ui {

void Slider::SetRange(float min, float max) {
  _min = min, _max = max;
  // Set returns early when the value still fits, yet its share of the range may have moved: 5 is
  // 0.5 of 0..10 but 0.25 of 0..20. Hence the separate redraw.
  Set(_value, false);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _whole = whole;
  Set(_value, false);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Equal ends would divide by zero, so they read as 0.
float Slider::normalizedValue() const { return _max == _min ? 0.f : (_value - _min) / (_max - _min); }

void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  _fillNode = fill ? &fill->GetNode() : nullptr;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  _handleNode = handle ? &handle->GetNode() : nullptr;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  // The range may run backwards, while std::clamp needs its lower bound first. Normalized 0 still
  // means _min.
  float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  if (_whole) v = std::round(v);
  // Movement within one whole step ends here and raises nothing. Past this point the value is
  // stored before the event, so handlers read the new one.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) _changed.Raise(v);
}

void Slider::UpdateVisuals() {
  float t = std::clamp(normalizedValue(), 0.f, 1.f);
  bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto set = [&](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  // _fill is used only behind _fillNode, so the two must be set together. At t = 0.3 the fill
  // spans 0 to 0.3, or 0.7 to 1 when reversed; anchors across the slider keep their values.
  if (_fillNode) {
    Vec2 amin = _fill->anchorMin(), amax = _fill->anchorMax();
    set(amin, reversed ? 1 - t : 0);
    set(amax, reversed ? 1 : t);
    _fill->SetAnchors(amin, amax);
  }
  if (_handleNode) {
    Vec2 amin = _handle->anchorMin(), amax = _handle->anchorMax();
    // Both anchors meet at one point, so the handle keeps its own length along the track.
    float at = reversed ? 1 - t : t;
    set(amin, at), set(amax, at);
    _handle->SetAnchors(amin, amax);
  }
}

void Slider::FromPointer(Vec2 pixel) {
  // Measured along the handle's parent when there is one: the track the handle travels.
  RectTransform& track = _handleNode && _handleNode->Parent() ? _handleNode->Parent()->Rect()
                         : _fillNode && _fillNode->Parent()   ? _fillNode->Parent()->Rect()
                                                              : Rect();
  Vec2 local = ScreenToLocal(track, pixel);
  host::Rect r = track.rect();
  bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  // With r.x = -100, width 200 and local.x = 50, t is 150 / 200 = 0.75, or 0.25 from right to
  // left. A track without length gives 0 here instead of dividing by zero.
  float t =
      horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(std::clamp(t, 0.f, 1.f));
}

void Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEvent& e) {
  if (IsInteractable()) FromPointer(e.position);
}

}  // namespace host::ui
