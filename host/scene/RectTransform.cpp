/*
 * Turns anchors, pivot, offsets, scale and rotation into a cached local rectangle and world
 * transform. Setters store a value and mark the subtree dirty; the getters run Compute, which asks
 * the parent for its results first. UpdateRects walks the tree and notifies nodes whose results
 * differ from those last reported.
 */
#include "host/scene/RectTransform.h"

#include "host/scene/Node.h"

namespace host {

void RectTransform::SetRotation(float degrees) { Set(_rotation, degrees); }

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before any field changes, so that the opposite corner stays put. With pivot 0.5, size 100
  // and position 0, moving the minimum to -30 gives size 80 and position 10, and the maximum stays
  // 50.
  Vec2 offsetMaxNow = offsetMax();
  Vec2 size = offsetMaxNow - v;
  Set(_sizeDelta, size);
  Set(_anchoredPosition, v + size * _pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offsetMinNow = offsetMin();
  Vec2 size = v - offsetMinNow;
  Set(_sizeDelta, size);
  Set(_anchoredPosition, offsetMinNow + size * _pivot);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

// Solves Compute's size formula for the delta: parent width 200, anchors 0.25 to 0.75 and size 150
// give 150 - 100 = 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Node* parent = _node.Parent();
  Vec2 parentSize = parent ? parent->Rect().rect().Size() : _rootSize;
  Vec2 delta = _sizeDelta;
  if (axis == Axis::Horizontal)
    delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  else
    delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  Set(_sizeDelta, delta);
}

void RectTransform::SetRootRect(Vec2 size) {
  if (_rootSize == size) return;
  _rootSize = size;
  MarkDirty();
}

void RectTransform::CopyFrom(const RectTransform& o) {
  _anchorMin = o._anchorMin, _anchorMax = o._anchorMax, _pivot = o._pivot;
  _anchoredPosition = o._anchoredPosition, _sizeDelta = o._sizeDelta, _scale = o._scale;
  _rotation = o._rotation, _rootSize = o._rootSize;
  // Cleared so that MarkDirty cannot return early and does reach the children.
  _dirty = false;
  MarkDirty();
}

void RectTransform::MarkDirty() {
  // A dirty node's descendants count as dirty already, so the walk stops here. Compute keeps to
  // this by bringing the parent up to date before the node.
  if (_dirty) return;
  _dirty = true;
  for (size_t i = 0; i < _node.ChildCount(); ++i) _node.Child(i).Rect().MarkDirty();
}

void RectTransform::Compute() const {
  if (!_dirty) return;
  Node* parent = _node.Parent();
  Rect parentRect;
  Affine parentWorld;
  if (parent) {
    parentRect = parent->Rect().rect();
    parentWorld = parent->Rect().LocalToWorld();
  }
  Vec2 size, pivotPos;
  if (parent) {
    Vec2 psize = parentRect.Size();
    size = psize * (_anchorMax - _anchorMin) + _sizeDelta;
    Vec2 anchorRef = parentRect.Min() + psize * Lerp(_anchorMin, _anchorMax, _pivot);
    pivotPos = anchorRef + _anchoredPosition;
  } else {
    // A root spans its given size, with its lower left corner at the origin.
    size = _rootSize;
    pivotPos = _rootSize * _pivot;
  }
  _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  // Applied right to left: scale and rotation act about the pivot, then the translation places it
  // in the parent's space.
  Affine local = Affine::Translate(pivotPos) * Affine::Rotate(_rotation) * Affine::Scale(_scale);
  _world = parentWorld * local;
  _dirty = false;
}

Rect RectTransform::rect() const {
  Compute();
  return _rect;
}

const Affine& RectTransform::LocalToWorld() const {
  Compute();
  return _world;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  Rect r = rect();
  const Affine& m = LocalToWorld();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::WorldRect() const {
  auto c = WorldCorners();
  Vec2 mn = c[0], mx = c[0];
  for (auto& p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::FromMinMax(mn, mx);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return rect().Contains(WorldToLocal(world)); }

void UpdateRects(Node& root) {
  RectTransform& rt = root.Rect();
  Rect r = rt.rect();
  const Affine& w = rt.LocalToWorld();
  if (!(r == rt._reported) || !(w == rt._reportedWorld)) {
    // A negative width means nothing was reported yet; an inactive node's first result is recorded
    // without a notification.
    bool first = rt._reported.width < 0;
    rt._reported = r;
    rt._reportedWorld = w;
    if (!first || root.ActiveInHierarchy()) root.NotifyRectChanged();
  }
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    Node& child = root.Child(i);
    if (child.ActiveSelf() && !child.Destroyed()) UpdateRects(child);
  }
}

}  // namespace host
