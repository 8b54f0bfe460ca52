#pragma once
// A scroll view: its content moves inside a viewport when dragged or wheeled, with inertia after a fling
// and, when elastic, a rubber band past the ends that springs back. A drag that begins on a button in the
// content scrolls, and the button does not click. A strip that scrolls one way hands a drag the other way to
// the scroll view around it. Movement runs in the frame's Animate phase. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "host/ui/EventSystem.h"
#include "host/ui/detail/System.h"

namespace host::ui {

class ScrollRect final : public Component, public DragHandler, public ScrollHandler, public detail::Ticking {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  void SetContent(RectTransform* content);
  RectTransform* content() const { return _content ? &_content->Rect() : nullptr; }
  // The window onto the content; the scroll view's own rectangle when not set.
  void SetViewport(RectTransform* viewport);
  RectTransform& viewport() const;
  void SetHorizontal(bool on) { _horizontal = on; }
  void SetVertical(bool on) { _vertical = on; }
  bool horizontal() const { return _horizontal; }
  bool vertical() const { return _vertical; }
  void SetMovementType(Movement m) { _movement = m; }
  Movement movementType() const { return _movement; }
  // Seconds the content takes to spring back, roughly.
  void SetElasticity(float e) { _elasticity = e; }
  float elasticity() const { return _elasticity; }
  void SetInertia(bool on) { _inertia = on; }
  // The share of velocity left after one second of coasting.
  void SetDecelerationRate(float r) { _deceleration = r; }
  // Canvas units a wheel step moves.
  void SetScrollSensitivity(float s) { _sensitivity = s; }

  // Canvas units a second.
  Vec2 velocity() const { return _velocity; }
  void SetVelocity(Vec2 v) { _velocity = v; }
  void StopMovement() { _velocity = {0, 0}; }
  // 0 at the left or bottom, 1 at the right or top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  bool dragging() const { return _dragging; }

  // Raised with the normalized position whenever the content moved.
  Event<Vec2>& OnValueChanged() { return _changed; }
  Event<>& BeginDrag() { return _beginDrag; }
  Event<>& EndDrag() { return _endDrag; }

  void OnInitializePotentialDrag(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;
  void Tick() override;
  bool Busy() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  Bounds ContentBounds(Vec2 extraOffset = {}) const;
  Vec2 Offset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  void SetNormalized(int axis, float value);
  ScrollRect* Parent() const;

  Ref<Node> _content, _viewport;
  bool _horizontal = true, _vertical = true;
  Movement _movement = Movement::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 60;
  Vec2 _velocity;
  bool _dragging = false;
  Vec2 _pointerStart, _contentStart, _prevPosition;
  bool _hasPrev = false;
  Ref<ScrollRect> _routed;  // a drag across this strip goes to the scroll view around it
  Event<Vec2> _changed;
  Event<> _beginDrag, _endDrag;
};

}  // namespace host::ui
