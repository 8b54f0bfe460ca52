#pragma once
// The screen on which the user plays a pack: two decks of pads, the navigation bar, the deck switch, the
// stop-all control and the effects footer. It has two modes, free pad and lesson pad; what it decides lives in
// `PadPresenter`, the look in `PadScreenTemplate`. Main thread.
#include "app/lessons/Lesson.h"
#include "app/packs/GorrinSample.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TreskScripts::Sample {
class SampleManager;
class RecordManager;
}  // namespace TreskScripts::Sample
namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Deck {
class DeckManager;
enum class Deck;
}  // namespace TreskScripts::Deck
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Rating {
class RatingManager;
}
namespace TreskScripts::Ads::Depreciated {
class IInterstitialManager;
class IBannerManager;
}  // namespace TreskScripts::Ads::Depreciated
namespace TreskScripts::FeatureDiscovery {
class FeatureDiscoveryManager;
}
namespace GorrinScripts::Lessons {
class LessonPerformerManager;
class LessonTimer;
class LessonRepository;
}  // namespace GorrinScripts::Lessons
namespace GorrinScripts::Score {
class LessonScoreManager;
}
namespace GorrinScripts::Fx {
class FxManager;
class FxAreaView;
}  // namespace GorrinScripts::Fx
namespace GorrinScripts::Haptics {
class IHapticManager;
}
namespace GorrinScripts::Pad {
struct PadGridContract;
class PadGridViewBehaviour;
class PadGridPresenter;
class StopAllLoops;
}  // namespace GorrinScripts::Pad
namespace GlobalInput {
class GlobalInputManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace host::ui {
class Animator;
class Image;
class Text;
}  // namespace host::ui

namespace TreskScripts::Pad {

class DeckSlide;
class FreePadUsageManager;
class PadNavBarBehavior;
class PadPresenter;

// What the pad screen needs of the pad scene and of the application. The composition roots own every one and
// outlive the screen; none may be null except where said.
struct PadSceneServices {
  Sample::SampleManager* sampleManager = nullptr;
  Sample::RecordManager* recordManager = nullptr;
  Deck::DeckManager* deckManager = nullptr;
  Screen::ScreenManager* screenManager = nullptr;
  GorrinScripts::Lessons::LessonPerformerManager* lessonPerformerManager = nullptr;
  GorrinScripts::Lessons::LessonTimer* lessonTimer = nullptr;
  GorrinScripts::Lessons::LessonRepository* lessonRepository = nullptr;
  GorrinScripts::Score::LessonScoreManager* lessonScoreManager = nullptr;
  GorrinScripts::Fx::FxManager* fxManager = nullptr;
  FreePadUsageManager* freePadUsageManager = nullptr;
  Ads::Depreciated::IInterstitialManager* interstitialManager = nullptr;
  Ads::Depreciated::IBannerManager* bannerManager = nullptr;
  FeatureDiscovery::FeatureDiscoveryManager* featureDiscoveryManager = nullptr;
  Event::EventManager* eventManager = nullptr;
  Event::AmplitudeSender* amplitudeSender = nullptr;
  Rating::RatingManager* ratingManager = nullptr;
  GorrinScripts::Haptics::IHapticManager* hapticManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
  // Null: the screen class is read from the application graph.
  QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager = nullptr;
  // The back key: during a lesson it leads to the lesson list.
  GlobalInput::GlobalInputManager* globalInputManager = nullptr;
  // Shows the coach mark of opening lessons on a target (the lessons button), with the text of a text key.
  std::function<void(host::Node& target, const std::string& textKey)> displayTutorial;
  // Whether the ads consent dialog is open; the lesson invitation waits for it. Empty: never open.
  std::function<bool()> consentDialogOpen;

  // The names of the services above that are missing; the pad screen is not built without them, so a caller
  // that forgets one fails at once instead of losing a behaviour without a word.
  std::vector<std::string> Missing() const;
};

enum class PadState { Lesson = 0, FreePad = 1 };

struct PadScreenContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetAutoModeTutorialVisibility(bool visible) = 0;
    virtual void SetSamples(std::vector<Gorrin::GorrinSample> samples) = 0;
    virtual void ShowDeck(Deck::Deck activeDeck) = 0;
    virtual void BlockClick(bool block) = 0;
    virtual void SetScreenName(Common::ScreenNavigationEnum name) = 0;
    virtual void SetNavBarToFreePad() = 0;
    virtual void SetNavBarToLessonPad(const GorrinScripts::Lessons::Lesson& lesson) = 0;
    virtual void SetFxFooterVisible(bool visible) = 0;
    virtual bool IsFxFooterVisible() = 0;
    virtual void DisplayLessonToolTip() = 0;
    virtual void HighlightFxButton(bool enabled) = 0;
    virtual void enableOpaqueLoader(bool enable) = 0;
    virtual void SetGreenScreenVisibility(bool visible) = 0;
    virtual void EnableNavigationBar(bool enable) = 0;
  };
};

class PadScreen : public Screen::ScreenBehaviour, public PadScreenContract::View {
 public:
  static constexpr const char* SwitchDeckBAnimation = "SwitchToDeckB";
  static constexpr const char* SwitchDeckAAnimation = "SwitchToDeckA";
  static constexpr float MinimalFooterMargin = 20;
  static constexpr float ThinDevicesIdealBottomMargin = 170;
  static constexpr const char* ToolTipText = "first_xp_lesson_text";

  PadScreen();
  ~PadScreen() override;

  // Called by the screen manager.
  void ShowFreePad(Common::ScreenNavigationEnum origin, Screen::TransitionOrientation orientation);
  void ShowLessonPad(Common::ScreenNavigationEnum origin, const GorrinScripts::Lessons::Lesson& lesson,
                     Screen::TransitionOrientation orientation);
  void Hide(Common::ScreenNavigationEnum destination, Screen::TransitionOrientation orientation) override;

  PadState GetPadState() const;
  PadPresenter* Presenter() const { return _presenter.get(); }

  // PadScreenContract::View
  void SetAutoModeTutorialVisibility(bool visible) override;
  void SetSamples(std::vector<Gorrin::GorrinSample> samples) override;
  void ShowDeck(Deck::Deck activeDeck) override;
  void BlockClick(bool block) override;
  void SetScreenName(Common::ScreenNavigationEnum name) override;
  void SetNavBarToFreePad() override;
  void SetNavBarToLessonPad(const GorrinScripts::Lessons::Lesson& lesson) override;
  void SetFxFooterVisible(bool visible) override;
  bool IsFxFooterVisible() override;
  void DisplayLessonToolTip() override;
  void HighlightFxButton(bool enabled) override;
  void enableOpaqueLoader(bool enable) override;
  void SetGreenScreenVisibility(bool visible) override;
  void EnableNavigationBar(bool enable) override;

  // The footer's bottom offset for a screen of that size: 20 units at 9:16 or wider, 170 at 1:2 or thinner.
  static float FooterBottomMargin(float screenWidth, float screenHeight);

  // Set by the template.
  PadSceneServices services;
  GorrinScripts::Pad::PadGridViewBehaviour* internalPadGridViewBehaviourDeckA = nullptr;
  GorrinScripts::Pad::PadGridViewBehaviour* internalPadGridViewBehaviourDeckB = nullptr;
  GorrinScripts::Pad::StopAllLoops* stopAllLoops = nullptr;
  PadNavBarBehavior* InternalPadNavBarBehaviorButtonHandler = nullptr;
  host::Node* InternalClickInterceptor = nullptr;
  host::Node* InternalPadTutorialScreen = nullptr;
  host::Node* InternalOpaqueLoaderContainer = nullptr;
  host::ui::Animator* InternalOpaqueLoaderAnimator = nullptr;
  host::Node* gridDecksContainer = nullptr;
  host::ui::Image* InternalBackground = nullptr;
  // Plays "SwitchToDeckA" and "SwitchToDeckB".
  DeckSlide* DeckSwitchAnimator = nullptr;
  host::ui::Image* fxButtonImage = nullptr;
  host::ui::Text* fxButtonLabel = nullptr;
  host::Node* lessonButton = nullptr;
  host::Node* fxFooter = nullptr;  // built with the screen, inactive until first shown
  GorrinScripts::Fx::FxAreaView* fxArea = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Build();
  void OnStopAllSamplesClicked();
  void OnScreenVisibilityChanged(const Screen::ScreenVisibilityData& data);
  void PrepareFxFooter();

  std::unique_ptr<GorrinScripts::Pad::PadGridPresenter> _gridPresenter;
  std::unique_ptr<PadPresenter> _presenter;
  host::render::Color _defaultBgColor;
  bool _fxFooterPrepared = false;
  host::Subscription _stopAll;
  host::Subscription _visibility;
};

// Builds the inactive pad screen subtree, root named "PadScreen", wired to `services`; the caller adds it to the
// pad scene and activates it. `tablet` chooses the 4:3 layout.
host::NodePtr PadScreenTemplate(const PadSceneServices& services, bool tablet = false);

}  // namespace TreskScripts::Pad
