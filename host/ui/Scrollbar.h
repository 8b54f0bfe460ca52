#pragma once
// A scrollbar: a handle whose length shows how much of the content is in view and whose place shows where.
// Dragging the handle scrolls; a scroll view keeps it up to date. Main thread.
#include "host/core/Event.h"
#include "host/ui/Selectable.h"

namespace host::ui {

class Scrollbar final : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  void SetHandleRect(RectTransform* handle);
  void SetDirection(Direction d);
  Direction direction() const { return _direction; }
  // 0..1 along the direction.
  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The handle's share of the track, 0..1.
  float size() const { return _size; }
  void SetSize(float s);
  Event<float>& OnValueChanged() { return _changed; }

  void OnPointerDown(PointerEvent& e) override;
  void OnInitializePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEvent& e) override;

 protected:
  void OnEnable() override;

 private:
  bool Vertical() const { return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom; }
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  float Along(Vec2 pixel) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  Ref<Node> _handle;
  Direction _direction = Direction::BottomToTop;
  float _value = 0, _size = 0.2f;
  float _grab = 0;  // where along the handle the finger holds it
  Event<float> _changed;
};

}  // namespace host::ui
