/*
 * Keeps the shown deck and its status, and runs the pad screen's deck button through a presenter.
 * A click goes from the component to the presenter, which plays the haptic, sends the event and
 * sets the deck. The manager's DeckChanged then comes back through the presenter to redraw the
 * view, so the button follows switches made by others as well. The component must build its
 * presenter on creation, before start uses it.
 */
#include "app/pads/deck/DeckManager.h"

#include "app/analytics/EventManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/theme/Colors.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"

#include <cmath>
#include <utility>

namespace TreskScripts::Deck {

void DeckManagerImpl::SetDeck(Deck deck) {
  // Stored before the event is raised, so a handler that calls GetDeck already reads the new deck.
  _deck = deck;
  _deckChanged.Raise(deck);
}

void DeckManagerImpl::SetStatus(Status status) {
  if (status == _status) return;
  _status = status;
  _statusChanged.Raise(status);
}

}  // namespace TreskScripts::Deck

namespace TreskScripts::Pad {

using QUV::Kit::BaseKit::Utils::Precondition;

DeckButtonPresenter::DeckButtonPresenter(DeckButtonView* view, Sample::SampleManager* sampleManager,
                                         Deck::DeckManager* deckManager, Event::EventManager* eventManager,
                                         GorrinScripts::Haptics::IHapticManager* hapticManager)
    : _view(view),
      _sampleManager(sampleManager),
      _deckManager(deckManager),
      _hapticManager(hapticManager),
      _eventManager(eventManager) {
  Precondition::CheckNotNull("DeckButtonPresenter", view, sampleManager, deckManager, eventManager, hapticManager);
}

void DeckButtonPresenter::Start() {
  ShouldEnableButton();
  _deckChanged = _deckManager->DeckChanged().Subscribe([this](Deck::Deck deck) { OnDeckChanged(deck); });
}

// The handler holds a bare `this`, so the subscription is dropped before the presenter goes.
void DeckButtonPresenter::Destroy() { _deckChanged.Reset(); }

// Every pack has two decks, so the button is shown and usable whatever the pack.
void DeckButtonPresenter::ShouldEnableButton() {
  _view->ShowButton();
  _view->MakeButtonInteractable(true);
}

void DeckButtonPresenter::OnDeckButtonClicked() {
  using Value = Event::EventManager::E::GorrinDeckSwitchedEventValue;
  _hapticManager->Play(GorrinScripts::Haptics::HapticPreset::LightImpact);
  // Read before SetDeck, because the event reports the deck being left: going from A to B sends
  // DeckA.
  const Deck::Deck left = _deckManager->GetDeck();
  _eventManager->SendGorrinDeckSwitchedEvent(left == Deck::Deck::DeckB ? Value::DeckB : Value::DeckA);
  _deckManager->SetDeck(Deck::Other(left));
}

void DeckButtonPresenter::OnDeckChanged(Deck::Deck deck) {
  _view->DisplayDeck(deck);
  ShouldEnableButton();
}

void PadDeckButtonBehavior::OnCreate() {
  _presenter = std::make_unique<DeckButtonPresenter>(this, sampleManager, deckManager, eventManager, hapticManager);
}

void PadDeckButtonBehavior::OnStart() {
  _presenter->Start();
  // The presenter's Start enables the button and subscribes but draws no deck, so the current one
  // is drawn here.
  DisplayDeck(deckManager->GetDeck());
}

void PadDeckButtonBehavior::OnDestroy() {
  if (_presenter) _presenter->Destroy();
}

void PadDeckButtonBehavior::OnClicked() {
  if (_presenter) _presenter->OnDeckButtonClicked();
}

void PadDeckButtonBehavior::ShowButton() {
  if (deckButton) deckButton->SetEnabled(true);
}

void PadDeckButtonBehavior::HideButton() {
  if (deckButton) deckButton->SetEnabled(false);
}

void PadDeckButtonBehavior::DisplayDeck(Deck::Deck deckToDisplay) {
  const bool b = deckToDisplay == Deck::Deck::DeckB;
  if (deckAHalf) deckAHalf->SetActive(!b);
  if (deckBHalf) deckBHalf->SetActive(b);
  if (deckALabel) deckALabel->SetColor(b ? theme::colors::Quiet : theme::colors::Ground);
  if (deckBLabel) deckBLabel->SetColor(b ? theme::colors::Ground : theme::colors::Quiet);
}

void PadDeckButtonBehavior::ShowDecksPlaying(bool deckA, bool deckB, float beats) {
  // Without a deck manager, deck A counts as the one shown.
  const bool shownB = deckManager && deckManager->GetDeck() == Deck::Deck::DeckB;
  // Full on each beat, then shrinking to two thirds until the next: a pulse in step with the sound.
  const float pulse = 1 - (beats - std::floor(beats)) / 3;
  // A dot needs its deck playing and the other deck shown, so at most one is lit.
  for (auto [dot, plays] : {std::pair{deckAPlays, deckA && shownB}, std::pair{deckBPlays, deckB && !shownB}}) {
    if (!dot) continue;
    if (dot->Enabled() != plays) dot->SetEnabled(plays);
    // Rounding to steps of 1/24 limits a pulse to the nine sizes from 24/24 to 16/24. At beats 2.5
    // the pulse is 1 - 0.5 / 3 = 0.833, which is step 20. A dot that is off goes back to full
    // size.
    const float scale = plays ? std::round(pulse * 24) / 24 : 1;
    // The scale is written only when the step changes, so calls that land on the same step leave
    // the node alone.
    if (std::abs(dot->GetNode().Rect().localScale().x - scale) > 1e-4f)
      dot->GetNode().Rect().SetLocalScale({scale, scale});
  }
}

void PadDeckButtonBehavior::MakeButtonInteractable(bool interactable) {
  if (deckButton) deckButton->SetInteractable(interactable);
}

}  // namespace TreskScripts::Pad
