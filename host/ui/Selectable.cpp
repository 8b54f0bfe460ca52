/*
 * Reduces the press state and the right to interact to a single look, and shows it as a tint or an
 * animator trigger. Pointer events and setters change the state, then call Refresh, which acts
 * only when the look differs from the last one applied. Resetting that last look to None makes the
 * next Refresh apply its result whatever it is.
 */
#include "host/ui/Selectable.h"

#include "host/scene/Node.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Tween.h"

namespace host::ui {

void Selectable::SetInteractable(bool value) {
  if (_interactable == value) return;
  _interactable = value;
  Refresh(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetNode()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _target = graphic;
  _look = Look::None;
  Refresh(true);
}

void Selectable::SetTriggers(std::string normal, std::string pressed, std::string disabled) {
  _normalTrigger = std::move(normal), _pressedTrigger = std::move(pressed), _disabledTrigger = std::move(disabled);
}

void Selectable::OnEnable() {
  if (!_target) _target = GetNode().GetComponent<Graphic>();
  _look = Look::None;
  Refresh(true);
}

// The look is left as it was; OnEnable forgets it and applies a fresh one at once.
void Selectable::OnDisable() {
  _pressed = false;
  _pressPointer = -1;
}

void Selectable::OnPointerDown(PointerEvent& e) {
  // The first pointer owns the press. If pointer 0 holds and pointer 1 lands, _pressPointer stays
  // 0, so lifting 1 changes nothing.
  if (!IsInteractable() || _pressed) return;
  _pressed = true;
  _pressPointer = e.pointerId;
  Refresh(false);
}

void Selectable::OnPointerUp(PointerEvent& e) {
  if (e.pointerId != _pressPointer) return;
  _pressed = false;
  _pressPointer = -1;
  Refresh(false);
}

void Selectable::OnPointerExit(PointerEvent& e) {}

void Selectable::Refresh(bool instant) {
  // Disabled outranks pressed, but _pressed is kept: a widget enabled again before the finger
  // lifts refreshes to the pressed look.
  Look look = !IsInteractable() ? Look::Disabled : _pressed ? Look::Pressed : Look::Normal;
  if (look == _look) return;
  _look = look;
  switch (_transition) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      Graphic* g = _target.Get();
      if (!g) break;
      render::Color c = look == Look::Disabled  ? _colors.disabled
                        : look == Look::Pressed ? _colors.pressed
                                                : _colors.normal;
      // A fade still running would go on writing the tint against the new one, so it ends first,
      // even when the new tint is instant.
      if (_tintTween) _tintTween->Kill();
      _tintTween.reset();
      if (instant || _colors.fadeDuration <= 0) {
        g->SetTint(c);
      } else {
        _tintTween =
            tween::To([g] { return g->tint(); }, [g](render::Color v) { g->SetTint(v); }, c, _colors.fadeDuration);
        _tintTween->SetEase(Ease::Linear).SetUnscaled().SetTarget(*g);
      }
      break;
    }
    case Transition::Animation: {
      auto* animator = GetNode().GetComponent<Animator>();
      if (!animator) break;
      // Clears all three, so a trigger still pending from an earlier look does not compete with
      // the new one.
      animator->ResetTrigger(_normalTrigger), animator->ResetTrigger(_pressedTrigger);
      animator->ResetTrigger(_disabledTrigger);
      animator->SetTrigger(look == Look::Disabled  ? _disabledTrigger
                           : look == Look::Pressed ? _pressedTrigger
                                                   : _normalTrigger);
      break;
    }
  }
}

}  // namespace host::ui
