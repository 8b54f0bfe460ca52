#pragma once
// A second deck switch that speaks to the deck manager alone: a letter for the deck shown and a highlight that
// follows the manager's status. No haptic and no analytics. Main thread.
#include "app/pads/deck/DeckManager.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"

namespace host::ui {
class Animator;
class Button;
class Graphic;
class Text;
}  // namespace host::ui

namespace TreskScripts::Pad {

class DeckButtonBehaviour final : public host::Component {
 public:
  static constexpr const char* HighlightedParameter = "Highlighted";

  void OnDeckButtonClicked();

  // Set by the template; the deck manager must be set before the component first runs.
  Deck::DeckManager* deckManager = nullptr;
  host::ui::Button* deckButton = nullptr;
  host::ui::Text* deckText = nullptr;
  host::ui::Graphic* highlightedImage = nullptr;
  host::ui::Animator* animator = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SyncUiForDeck(Deck::Deck currentDeck);
  void SyncUiForDeckStatus(Deck::Status currentStatus);
  void DeckManagerOnDeckChanged(Deck::Deck deck) { SyncUiForDeck(deck); }
  void DeckManagerOnStatusChanged(Deck::Status status) { SyncUiForDeckStatus(status); }

  host::Subscription _deckChanged;
  host::Subscription _statusChanged;
};

}  // namespace TreskScripts::Pad
