#pragma once
// Which of the two decks the pad screen shows, for every part of the pad scene that needs it, and the
// switches that change it. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <functional>

namespace TreskScripts::Sample {
class SampleManager;
}
namespace TreskScripts::Event {
class EventManager;
}
namespace GorrinScripts::Haptics {
class IHapticManager;
}
namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui

namespace TreskScripts::Deck {

enum class Deck { DeckA = 0, DeckB = 1 };
enum class Status { Idle = 0, Highlighted = 1 };

class DeckManager {
 public:
  virtual ~DeckManager() = default;
  virtual host::Event<Deck>& DeckChanged() = 0;
  virtual host::Event<Status>& StatusChanged() = 0;
  virtual Deck GetDeck() = 0;
  // Raises DeckChanged also when the deck stays the same.
  virtual void SetDeck(Deck deck) = 0;
  virtual Status GetStatus() = 0;
  // Raises StatusChanged only for a new status.
  virtual void SetStatus(Status status) = 0;
};

class DeckManagerImpl final : public DeckManager {
 public:
  static constexpr int NumberSamplesPerDeck = 24;

  host::Event<Deck>& DeckChanged() override { return _deckChanged; }
  host::Event<Status>& StatusChanged() override { return _statusChanged; }
  Deck GetDeck() override { return _deck; }
  void SetDeck(Deck deck) override;
  Status GetStatus() override { return _status; }
  void SetStatus(Status status) override;

 private:
  host::Event<Deck> _deckChanged;
  host::Event<Status> _statusChanged;
  Deck _deck = Deck::DeckA;
  Status _status = Status::Idle;
};

inline Deck Other(Deck deck) { return deck == Deck::DeckA ? Deck::DeckB : Deck::DeckA; }

}  // namespace TreskScripts::Deck

namespace TreskScripts::Pad {

class DeckButtonView {
 public:
  virtual ~DeckButtonView() = default;
  virtual void ShowButton() = 0;
  virtual void HideButton() = 0;
  virtual void DisplayDeck(Deck::Deck deckToDisplay) = 0;
  virtual void MakeButtonInteractable(bool interactable) = 0;
};

class DeckButtonPresenter {
 public:
  // None may be null.
  DeckButtonPresenter(DeckButtonView* view, Sample::SampleManager* sampleManager, Deck::DeckManager* deckManager,
                      Event::EventManager* eventManager, GorrinScripts::Haptics::IHapticManager* hapticManager);
  void Start();
  void Destroy();
  void OnDeckButtonClicked();
  // Shows the button and makes it usable again, as it is for every pack.
  void RefreshButtonState() { ShouldEnableButton(); }

 private:
  void ShouldEnableButton();
  void OnDeckChanged(Deck::Deck deck);

  DeckButtonView* _view;
  Sample::SampleManager* _sampleManager;
  Deck::DeckManager* _deckManager;
  GorrinScripts::Haptics::IHapticManager* _hapticManager;
  Event::EventManager* _eventManager;
  host::Subscription _deckChanged;
};

// The deck button of the pad screen: a pill with "A" and "B" whose lit half is the deck shown.
class PadDeckButtonBehavior final : public host::Component, public DeckButtonView {
 public:
  void ShowButton() override;
  void HideButton() override;
  void DisplayDeck(Deck::Deck deckToDisplay) override;
  void MakeButtonInteractable(bool interactable) override;
  void OnClicked();
  // Marks the deck not shown while a loop of it plays, its dot beating with `beats`, the engine's place in the
  // loop; the deck shown plays in sight.
  void ShowDecksPlaying(bool deckA, bool deckB, float beats);

  // Set by the template before the node is activated.
  Sample::SampleManager* sampleManager = nullptr;
  Deck::DeckManager* deckManager = nullptr;
  Event::EventManager* eventManager = nullptr;
  GorrinScripts::Haptics::IHapticManager* hapticManager = nullptr;
  host::ui::Button* deckButton = nullptr;
  host::Node* deckAHalf = nullptr;  // the lit look of each half
  host::Node* deckBHalf = nullptr;
  host::ui::Text* deckALabel = nullptr;
  host::ui::Text* deckBLabel = nullptr;
  host::ui::Image* deckAPlays = nullptr;  // the dot beside each letter
  host::ui::Image* deckBPlays = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<DeckButtonPresenter> _presenter;
};

}  // namespace TreskScripts::Pad
