#pragma once
// Canvases: the roots of the interface. A canvas on a root node spans the window; its scaler decides how many
// window pixels a canvas unit covers. Canvas units have y upwards, window pixels y downwards. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

namespace host {
class Node;
class RectTransform;
}  // namespace host

namespace host::ui {

// How a canvas maps its units to window pixels. Without a scaler a canvas unit is a window pixel.
class CanvasScaler final : public Component {
 public:
  // Scale with the screen size: the canvas behaves as if the window had the reference size, blending between
  // fitting its width (match 0) and its height (match 1) on a logarithmic scale.
  Vec2 referenceResolution() const { return _reference; }
  void SetReferenceResolution(Vec2 size);
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // A constant factor instead of the reference resolution when no reference is set (0 x 0).
  float scaleFactor() const { return _constant; }
  void SetScaleFactor(float factor);

  // Window pixels per canvas unit for a window of this size.
  float ScaleFor(Vec2 windowPixels) const;

 private:
  Vec2 _reference{1242, 2208};
  float _match = 0.5f;
  float _constant = 1;
};

// A canvas is painted, and hit by pointers, as a whole, in order of its sorting order (higher on top). A canvas
// below another canvas paints with its parent unless it overrides the sorting.
class Canvas final : public Component {
 public:
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return _override; }
  void SetOverrideSorting(bool value);
  bool IsRoot() const;

  // Window pixels per canvas unit (the root canvas's factor for a nested canvas).
  float ScaleFactor() const;
  // The root canvas of a node, or nullptr when it lies under none.
  static Canvas* RootOf(const Node& node);
  // Registration order: a tie in sorting order paints the canvas enabled first underneath.
  uint64_t Sequence() const { return _sequence; }

  // The screen's safe area in this canvas's units, y upwards (for containers that keep clear of notches).
  host::Rect SafeArea() const;

  // Called by the interface system before layout: the root fills the window.
  void FitToScreen();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _sortingOrder = 0;
  bool _override = false;
  float _scale = 1;
  uint64_t _sequence = 0;
};

// Fades, disables or makes transparent to pointers a whole subtree. Alphas of nested groups multiply.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool blocksRaycasts() const { return _blocks; }
  void SetBlocksRaycasts(bool value) { _blocks = value; }

  // Whether widgets below a node may be used: every group above is interactable.
  static bool AllowsInteraction(const Node& node);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocks = true;
};

// Clips the subtree to the node's rectangle, for painting and for pointers; optionally with rounded corners.
class RectMask final : public Component {
 public:
  // Radii in canvas units, clockwise from the top left.
  struct Corners {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  };
  const Corners& corners() const { return _corners; }
  void SetCorners(Corners corners);
  void SetRadius(float r) { SetCorners({r, r, r, r}); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Corners _corners;
};

// Converts window pixels (y downwards) into a rectangle's local space and back. A point placed with
// LocalToScreen reads back unchanged with ScreenToLocal.
Vec2 ScreenToLocal(const RectTransform& rect, Vec2 pixel);
Vec2 LocalToScreen(const RectTransform& rect, Vec2 local);
// The bounds of a rectangle in window pixels (x, y of the top left corner).
Rect ScreenBounds(const RectTransform& rect);

}  // namespace host::ui
