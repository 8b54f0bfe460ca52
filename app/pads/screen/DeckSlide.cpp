#include "app/pads/screen/DeckSlide.h"

#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/ui/Ease.h"

#include <algorithm>

namespace TreskScripts::Pad {

void DeckSlide::Play(std::string_view state) {
  const float target = state == "SwitchToDeckB" ? 1.f : state == "SwitchToDeckA" ? 0.f : -1.f;
  if (target < 0 || (target == _target && _t >= 1)) return;
  _from = _position;
  _target = target;
  _t = 0;
  if (!ActiveAndEnabled()) {
    _t = 1;
    _position = target;
    Apply();
  }
}

void DeckSlide::OnUpdate() {
  if (_t >= 1) return;
  _t = std::min(1.f, _t + static_cast<float>(host::Host::Current().Time().deltaTime) / Duration);
  _position = _from + (_target - _from) * host::ui::Evaluate(host::ui::Ease::OutCubic, _t);
  Apply();
}

// Positions are in widths of the container, so a resize keeps the deck shown in place.
void DeckSlide::Apply() {
  const float w = GetNode().Rect().rect().width;
  // Both decks stay active, so their pads keep following the engine while out of sight; the container's
  // mask hides the one that is off.
  if (deckA) deckA->Rect().SetAnchoredPosition({-_position * w, deckA->Rect().anchoredPosition().y});
  if (deckB) deckB->Rect().SetAnchoredPosition({(1 - _position) * w, deckB->Rect().anchoredPosition().y});
}

}  // namespace TreskScripts::Pad
