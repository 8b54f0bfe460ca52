#pragma once
// Slides the two decks side by side so that the one asked for fills the container, in a quarter second with
// an ease-out. Its two states are named as the pad screen plays them. Main thread.
#include "host/scene/Component.h"

#include <string_view>

namespace TreskScripts::Pad {

class DeckSlide final : public host::Component {
 public:
  static constexpr float Duration = 0.25f;
  // "SwitchToDeckA" or "SwitchToDeckB"; another name is ignored.
  void Play(std::string_view state);
  bool Moving() const { return _t < 1; }

  host::Node* deckA = nullptr;
  host::Node* deckB = nullptr;

 protected:
  void OnStart() override { Apply(); }
  void OnUpdate() override;
  void OnRectChanged() override { Apply(); }

 private:
  void Apply();
  float _from = 0, _target = 0, _t = 1, _position = 0;  // 0: deck A shown, 1: deck B
};

}  // namespace TreskScripts::Pad
