#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill rectangle and a handle, set by
// pressing or dragging along it. Main thread.
#include "host/core/Event.h"
#include "host/ui/Selectable.h"

namespace host::ui {

class Slider final : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return _whole; }
  void SetWholeNumbers(bool whole);
  float value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * v); }
  void SetDirection(Direction d);
  // The fill grows from the start to the value; the handle stands at the value. Either may be null.
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  Event<float>& OnValueChanged() { return _changed; }

  void OnPointerDown(PointerEvent& e) override;
  void OnInitializePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEvent& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(Vec2 pixel);
  float _min = 0, _max = 1, _value = 0;
  bool _whole = false;
  Direction _direction = Direction::LeftToRight;
  RectTransform* _fill = nullptr;
  RectTransform* _handle = nullptr;
  Ref<Node> _fillNode, _handleNode;
  Event<float> _changed;
};

}  // namespace host::ui
