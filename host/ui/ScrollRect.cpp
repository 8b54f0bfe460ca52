#include "host/ui/ScrollRect.h"

#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"

#include <cmath>

namespace host::ui {

namespace {
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target`, reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::SetContent(RectTransform* content) { _content = content ? &content->GetNode() : nullptr; }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport ? &viewport->GetNode() : nullptr; }
RectTransform& ScrollRect::viewport() const { return _viewport ? _viewport->Rect() : Rect(); }

void ScrollRect::OnEnable() { detail::Add(detail::Reg().ticking, static_cast<detail::Ticking*>(this)); }

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
  if (auto* r = detail::TryReg()) detail::Remove(r->ticking, static_cast<detail::Ticking*>(this));
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vec2 extra) const {
  RectTransform& view = viewport();
  host::Rect v = view.rect();
  if (!_content) return {v.Min(), v.Max()};
  auto corners = _content->Rect().WorldCorners();
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    Vec2 l = view.WorldToLocal(c);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)}, mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  mn = mn + extra, mx = mx + extra;
  // Content smaller than the view behaves as if it filled it, anchored at its pivot.
  Vec2 pivot = _content->Rect().pivot();
  for (int a = 0; a < 2; ++a) {
    float diff = At(v.Size(), a) - (At(mx, a) - At(mn, a));
    if (diff > 0) At(mn, a) -= diff * At(pivot, a), At(mx, a) += diff * (1 - At(pivot, a));
  }
  return {mn, mx};
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset;
  if (_movement == Movement::Unrestricted) return offset;
  host::Rect v = viewport().rect();
  Bounds b = ContentBounds(delta);
  bool on[2] = {_horizontal, _vertical};
  for (int a = 0; a < 2; ++a) {
    if (!on[a]) continue;
    if (At(b.min, a) > At(v.Min(), a))
      At(offset, a) = At(v.Min(), a) - At(b.min, a);
    else if (At(b.max, a) < At(v.Max(), a))
      At(offset, a) = At(v.Max(), a) - At(b.max, a);
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  if (!_content) return;
  RectTransform& c = _content->Rect();
  Vec2 now = c.anchoredPosition();
  if (!_horizontal) p.x = now.x;
  if (!_vertical) p.y = now.y;
  if (p == now) return;
  c.SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const {
  host::Rect v = viewport().rect();
  Bounds b = ContentBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float range = (At(b.max, a) - At(b.min, a)) - At(v.Size(), a);
    At(out, a) =
        range > 0.0001f ? (At(v.Min(), a) - At(b.min, a)) / range : (At(v.Min(), a) > At(b.min, a) ? 1.f : 0.f);
  }
  return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
  if (!_content) return;
  host::Rect v = viewport().rect();
  Bounds b = ContentBounds();
  float range = (At(b.max, axis) - At(b.min, axis)) - At(v.Size(), axis);
  float wantedMin = At(v.Min(), axis) - value * range;
  float shift = wantedMin - At(b.min, axis);
  Vec2 p = _content->Rect().anchoredPosition();
  At(p, axis) += shift;
  if (std::abs(shift) > 0.001f) _content->Rect().SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

ScrollRect* ScrollRect::Parent() const {
  Node* p = GetNode().Parent();
  return p ? p->GetComponentInParent<ScrollRect>() : nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  // A strip that scrolls one way only passes on a drag that runs mostly the other way.
  Vec2 d = e.position - e.pressPosition;
  bool across = (_horizontal && !_vertical && std::abs(d.y) > std::abs(d.x)) ||
                (_vertical && !_horizontal && std::abs(d.x) > std::abs(d.y));
  if (across)
    if (ScrollRect* outer = Parent()) {
      _routed = outer;
      outer->OnInitializePotentialDrag(e);
      outer->OnBeginDrag(e);
      return;
    }
  _routed.Reset();
  _pointerStart = ScreenToLocal(viewport(), e.pressPosition);
  _contentStart = _content ? _content->Rect().anchoredPosition() : Vec2{};
  _dragging = true;
  _beginDrag.Raise();
}

void ScrollRect::OnDrag(PointerEvent& e) {
  if (_routed) return _routed->OnDrag(e);
  if (!_dragging || !_content) return;
  Vec2 local = ScreenToLocal(viewport(), e.position);
  Vec2 pos = _contentStart + (local - _pointerStart);
  Vec2 offset = Offset(pos - _content->Rect().anchoredPosition());
  pos = pos + offset;
  if (_movement == Movement::Elastic) {
    host::Rect v = viewport().rect();
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(pos, a) -= RubberDelta(At(offset, a), At(v.Size(), a));
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEvent& e) {
  if (auto* outer = _routed.Get()) {
    _routed.Reset();
    return outer->OnEndDrag(e);
  }
  if (!_dragging) return;
  _dragging = false;
  _endDrag.Raise();
}

void ScrollRect::OnScroll(PointerEvent& e) {
  if (!_content) return;
  Vec2 delta = e.scrollDelta;
  // A wheel that only turns one way still scrolls a strip that runs the other way.
  if (_vertical && !_horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
  if (_horizontal && !_vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
  Vec2 pos = _content->Rect().anchoredPosition() + Vec2{delta.x, delta.y} * _sensitivity;
  if (_movement != Movement::Unrestricted) pos = pos + Offset(pos - _content->Rect().anchoredPosition());
  _velocity = {};
  SetContentPosition(pos);
}

bool ScrollRect::Busy() const {
  if (_dragging) return false;
  if (_velocity.x != 0 || _velocity.y != 0) return true;
  Vec2 o = Offset({});
  return _movement == Movement::Elastic && (std::abs(o.x) > 0.01f || std::abs(o.y) > 0.01f);
}

void ScrollRect::Tick() {
  if (!_content) return;
  auto dt = static_cast<float>(Host::Current().Time().unscaledDeltaTime);
  RectTransform& c = _content->Rect();
  Vec2 pos = c.anchoredPosition();
  if (!_dragging && dt > 0) {
    Vec2 offset = Offset({});
    for (int a = 0; a < 2; ++a) {
      float& v = At(_velocity, a);
      if (_movement == Movement::Elastic && std::abs(At(offset, a)) > 0.01f) {
        float target = At(pos, a) + At(offset, a);
        At(pos, a) = SmoothDamp(At(pos, a), target, v, _elasticity, dt);
        if (std::abs(v) < 1) v = 0;
        if (std::abs(target - At(pos, a)) < 0.01f) At(pos, a) = target, v = 0;
      } else if (_inertia) {
        v *= std::pow(_deceleration, dt);
        if (std::abs(v) < 1) v = 0;
        At(pos, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (_movement == Movement::Clamped) {
      Vec2 o = Offset(pos - c.anchoredPosition());
      pos = pos + o;
      if (o.x != 0) _velocity.x = 0;
      if (o.y != 0) _velocity.y = 0;
    }
    SetContentPosition(pos);
  }
  Vec2 now = c.anchoredPosition();
  if (_dragging && _inertia && dt > 0 && _hasPrev) {
    Vec2 v = (now - _prevPosition) / dt;
    _velocity = _velocity + (v - _velocity) * std::min(1.f, dt * 10);
  }
  if (!_hasPrev || !(now == _prevPosition)) {
    bool moved = _hasPrev;
    _prevPosition = now, _hasPrev = true;
    if (moved) _changed.Raise(normalizedPosition());
  }
}

}  // namespace host::ui
