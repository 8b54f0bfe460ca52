// The deck manager and the plain deck switch, on a real scene.
#include "app/pads/deck/DeckButtonBehaviour.h"
#include "app/pads/deck/DeckManager.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace rondix::test {
namespace {

using TreskScripts::Deck::Deck;
using TreskScripts::Deck::DeckManagerImpl;
using TreskScripts::Deck::Status;

TEST(Decks, EverySetDeckIsReportedAndOnlyAChangedStatus) {
  DeckManagerImpl decks;
  std::vector<Deck> deckReports;
  std::vector<Status> statusReports;
  auto d = decks.DeckChanged().Subscribe([&](Deck deck) { deckReports.push_back(deck); });
  auto s = decks.StatusChanged().Subscribe([&](Status status) { statusReports.push_back(status); });
  EXPECT_EQ(decks.GetDeck(), Deck::DeckA);
  // The manager already stands on DeckA, so this call changes nothing and is still expected in the
  // reports.
  decks.SetDeck(Deck::DeckA);
  decks.SetDeck(Deck::DeckB);
  // Idle counts as the starting status: this first set is not in the expected list. Three calls
  // leave one report, for the step to Highlighted.
  decks.SetStatus(Status::Idle);
  decks.SetStatus(Status::Highlighted);
  decks.SetStatus(Status::Highlighted);
  EXPECT_EQ(deckReports, (std::vector{Deck::DeckA, Deck::DeckB}));
  EXPECT_EQ(statusReports, (std::vector{Status::Highlighted}));
}

TEST(Decks, ThePlainSwitchShowsTheDeckAndTheStatusAndSwitches) {
  SimulatedHost sim;
  DeckManagerImpl decks;
  // Set before the switch exists, and to the deck that is not the default, so the "B" expected
  // below has to come from reading the manager, not from an event.
  decks.SetDeck(Deck::DeckB);
  host::Node& node = sim.anchor->GetNode().AddChild("DeckSwitch");
  // Kept inactive until its pointers are filled in, so that the behaviour does not first run with
  // them null.
  node.SetActive(false);
  auto& view = node.AddComponent<TreskScripts::Pad::DeckButtonBehaviour>();
  view.deckManager = &decks;
  view.deckButton = &node.AddComponent<host::ui::Button>();
  view.deckText = &node.AddChild("Letter").AddComponent<host::ui::Text>();
  view.highlightedImage = &node.AddChild("Highlight").AddComponent<host::ui::Image>();
  // Turned off here so that the later check proves the switch enables its own button.
  view.deckButton->SetInteractable(false);
  node.SetActive(true);
  sim.Frame();
  EXPECT_EQ(view.deckText->text(), "B") << "the deck shown when it first ran";
  EXPECT_FALSE(view.highlightedImage->Enabled());
  EXPECT_TRUE(view.deckButton->interactable());

  view.OnDeckButtonClicked();
  EXPECT_EQ(decks.GetDeck(), Deck::DeckA);
  EXPECT_EQ(view.deckText->text(), "A");
  decks.SetStatus(Status::Highlighted);
  EXPECT_TRUE(view.highlightedImage->Enabled());

  node.Destroy();
  sim.Frame();
  decks.SetDeck(Deck::DeckB);  // no handler of the destroyed switch is left to run
  decks.SetStatus(Status::Idle);
}

}  // namespace
}  // namespace rondix::test
