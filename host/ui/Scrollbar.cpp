#include "host/ui/Scrollbar.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"

namespace host::ui {

void Scrollbar::SetHandleRect(RectTransform* handle) {
  _handle = handle ? &handle->GetNode() : nullptr;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  s = std::clamp(s, 0.f, 1.f);
  if (s == _size) return;
  _size = s;
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) _changed.Raise(v);
}

void Scrollbar::UpdateVisuals() {
  Node* h = _handle.Get();
  if (!h) return;
  float start = _value * (1 - _size);
  if (Reversed()) start = 1 - start - _size;
  Vec2 mn = h->Rect().anchorMin(), mx = h->Rect().anchorMax();
  // Along the bar the handle shows the position; across it the handle fills the track.
  (Vertical() ? mn.y : mn.x) = start;
  (Vertical() ? mx.y : mx.x) = start + _size;
  (Vertical() ? mn.x : mn.y) = 0;
  (Vertical() ? mx.x : mx.y) = 1;
  h->Rect().SetAnchors(mn, mx);
}

// Where a pixel falls along the track, 0..1 in the bar's direction.
float Scrollbar::Along(Vec2 pixel) const {
  RectTransform& track = _handle && _handle->Parent() ? _handle->Parent()->Rect() : Rect();
  Vec2 local = ScreenToLocal(track, pixel);
  host::Rect r = track.rect();
  float t =
      Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  return Reversed() ? 1 - t : t;
}

void Scrollbar::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  float at = Along(e.position), start = _value * (1 - _size);
  // Held on the handle it keeps its grip; pressed on the track the handle centres on the finger.
  _grab = at >= start && at <= start + _size ? at - start : _size / 2;
  if (_size < 1) Set((at - _grab) / (1 - _size), true);
}

void Scrollbar::OnDrag(PointerEvent& e) {
  if (!IsInteractable() || _size >= 1) return;
  Set((Along(e.position) - _grab) / (1 - _size), true);
}

}  // namespace host::ui
