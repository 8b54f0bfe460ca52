#pragma once
// The rectangle of a node: anchors in its parent's rectangle, a pivot, offsets, scale and rotation, with y
// upwards. The rectangle and the world transform are computed lazily; a change marks the subtree dirty and
// the layout pass (UpdateRects) recomputes it, telling components whose rectangle changed.
#include "host/scene/Geometry.h"

#include <array>

namespace host {

class Node;

class RectTransform {
 public:
  explicit RectTransform(Node& node) : _node(node) {}
  Node& GetNode() const { return _node; }

  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 anchoredPosition() const { return _anchoredPosition; }
  Vec2 sizeDelta() const { return _sizeDelta; }
  Vec2 localScale() const { return _scale; }
  float rotation() const { return _rotation; }  // degrees, anticlockwise

  void SetAnchors(Vec2 min, Vec2 max) { Set(_anchorMin, min), Set(_anchorMax, max); }
  void SetPivot(Vec2 v) { Set(_pivot, v); }
  void SetAnchoredPosition(Vec2 v) { Set(_anchoredPosition, v); }
  void SetSizeDelta(Vec2 v) { Set(_sizeDelta, v); }
  void SetLocalScale(Vec2 v) { Set(_scale, v); }
  void SetRotation(float degrees);

  // Offsets of the rectangle's corners from its anchors.
  Vec2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  Vec2 offsetMax() const { return _anchoredPosition + _sizeDelta * (Vec2{1, 1} - _pivot); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent, inset by the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  enum class Axis { Horizontal, Vertical };
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Local to world (the root's space: canvas units, y upwards).
  const Affine& LocalToWorld() const;
  // Corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vec2, 4> WorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 world) const;
  Vec2 WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  // A root's rectangle is set by whoever owns the root (a canvas sets it to the screen).
  void SetRootRect(Vec2 size);

  void MarkDirty();
  // Takes another rectangle's anchors, pivot, offsets, scale and rotation (a cloned subtree does).
  void CopyFrom(const RectTransform& other);

 private:
  friend void UpdateRects(Node& root);
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  void Compute() const;

  Node& _node;
  Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{}, _sizeDelta{100, 100}, _scale{1, 1};
  float _rotation = 0;
  Vec2 _rootSize{0, 0};
  mutable bool _dirty = true;
  mutable Rect _rect;
  mutable Affine _world;
  Rect _reported{-1, -1, -1, -1};
  Affine _reportedWorld;
};

// Recomputes dirty rectangles below root and calls OnRectChanged on the components of every node whose
// size or world placement changed since the last call.
void UpdateRects(Node& root);

}  // namespace host
