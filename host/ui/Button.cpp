/*
 * Pointer clicks and direct calls share Press, which ignores unusable buttons.
 */
#include "host/ui/Button.h"

namespace host::ui {

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
  if (!ActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Raise();
}

}  // namespace host::ui
