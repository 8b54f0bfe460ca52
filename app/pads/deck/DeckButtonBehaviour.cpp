/*
 * Turns a click into a switch to the other deck and redraws only from the deck manager's events,
 * so a switch made elsewhere shows here too. Start draws the current deck and status and then
 * subscribes; destruction drops both subscriptions. Only the deck manager is required, as each
 * widget is checked for null before use.
 */
#include "app/pads/deck/DeckButtonBehaviour.h"

#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Pad {

void DeckButtonBehaviour::OnStart() {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deckManager, "deckManager");
  SyncUiForDeck(deckManager->GetDeck());
  _deckChanged =
      deckManager->DeckChanged().Subscribe(host::Guard(this, [this](Deck::Deck d) { DeckManagerOnDeckChanged(d); }));
  SyncUiForDeckStatus(deckManager->GetStatus());
  _statusChanged = deckManager->StatusChanged().Subscribe(
      host::Guard(this, [this](Deck::Status s) { DeckManagerOnStatusChanged(s); }));
  if (deckButton) deckButton->SetInteractable(true);
}

void DeckButtonBehaviour::OnDestroy() {
  _deckChanged.Reset();
  _statusChanged.Reset();
}

void DeckButtonBehaviour::OnDeckButtonClicked() {
  // The letter is not touched here: SetDeck raises DeckChanged, and that handler rewrites it.
  if (deckManager) deckManager->SetDeck(Deck::Other(deckManager->GetDeck()));
}

void DeckButtonBehaviour::SyncUiForDeck(Deck::Deck currentDeck) {
  if (deckText) deckText->SetText(currentDeck == Deck::Deck::DeckB ? "B" : "A");
}

void DeckButtonBehaviour::SyncUiForDeckStatus(Deck::Status currentStatus) {
  const bool highlighted = currentStatus == Deck::Status::Highlighted;
  if (highlightedImage) highlightedImage->SetEnabled(highlighted);
  if (animator) animator->SetBool(HighlightedParameter, highlighted);
}

}  // namespace TreskScripts::Pad
