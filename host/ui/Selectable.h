#pragma once
// The base of widgets a finger presses: whether it may be used, and how it looks at rest, pressed and
// disabled — a tint of its target graphic, or triggers of an animator. Main thread.
#include "host/render/Color.h"
#include "host/scene/Ref.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Tween.h"

#include <string>

namespace host::ui {

class Graphic;
class Animator;

struct ColorBlock {
  render::Color normal = render::colors::White;
  render::Color pressed = render::Color::Rgba8(200, 200, 200);
  render::Color disabled = render::Color::Rgba8(200, 200, 200, 128);
  float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint, Animation };
  bool interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;

  void SetTargetGraphic(Graphic* graphic);
  Graphic* targetGraphic() const { return _target.Get(); }
  void SetTransition(Transition t) { _transition = t, Refresh(true); }
  void SetColors(ColorBlock colors) { _colors = colors, Refresh(true); }
  const ColorBlock& colors() const { return _colors; }
  // Animator triggers for the animation transition.
  void SetTriggers(std::string normal, std::string pressed, std::string disabled);
  bool IsPressed() const { return _pressed && IsInteractable(); }

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerEnter(PointerEvent& e) override {}
  void OnPointerExit(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh(bool instant);

 private:
  bool _interactable = true;
  bool _pressed = false;
  int _pressPointer = -1;
  Ref<Graphic> _target;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  std::string _normalTrigger = "Normal", _pressedTrigger = "Pressed", _disabledTrigger = "Disabled";
  TweenPtr _tintTween;
  enum class Look { None, Normal, Pressed, Disabled } _look = Look::None;
};

}  // namespace host::ui
