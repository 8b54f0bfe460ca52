#include "app/shell/widgets/MultipleLayersButton.h"

#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

MultipleLayersButton::State MultipleLayersButton::ReadState() const {
  if (!_button || !_button->IsInteractable()) return State::Disabled;
  return _button->IsPressed() ? State::Pressed : State::Normal;
}

void MultipleLayersButton::OnCreate() {
  _button = GetNode().GetComponent<host::ui::Selectable>();
  _sourceImages.clear();
  GetNode().GetComponentsInChildren(_sourceImages);
  // The button tints its own target too; the layers take over, so it is left with none.
  if (_button) _button->SetTransition(host::ui::Selectable::Transition::None);
  _state = ReadState();
  Transition(true);
}

// The host's buttons raise no event per state, so the state is compared once a frame.
void MultipleLayersButton::OnUpdate() {
  State now = ReadState();
  if (now == _state) return;
  _state = now;
  Transition(false);
}

void MultipleLayersButton::Transition(bool instant) {
  if (!_button) return;
  const host::ui::ColorBlock& block = _button->colors();
  const host::render::Color target = _state == State::Pressed    ? block.pressed
                                     : _state == State::Disabled ? block.disabled
                                                                 : block.normal;
  for (auto& fade : _fades)
    if (fade) fade->Kill();
  _fades.clear();
  for (host::ui::Graphic* g : _sourceImages) {
    if (instant || block.fadeDuration <= 0) {
      g->SetTint(target);
      continue;
    }
    auto fade = host::ui::tween::To([g] { return g->tint(); }, [g](host::render::Color v) { g->SetTint(v); }, target,
                                    block.fadeDuration);
    fade->SetEase(host::ui::Ease::Linear).SetUnscaled().SetTarget(*g);
    _fades.push_back(std::move(fade));
  }
}
