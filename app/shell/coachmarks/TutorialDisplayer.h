#pragma once
// Coach marks: the screen darkens, a copy of one button shows above the overlay at the button's place with a
// bubble explaining it, and the rest of the screen is blocked. Tapping the copy counts as tapping the button;
// tapping the overlay (unless the mark is forced) dismisses it. Either way the feature is marked discovered,
// so the mark does not come again. Main thread.
#include "app/shell/coachmarks/ToolTipBehaviour.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace host::ui {
class Button;
class CanvasGroup;
}  // namespace host::ui
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace TreskScripts::Tutorial {

using FeatureDiscovery::Feature;

struct ButtonTip {
  host::ui::Button* buttonToCopy = nullptr;
  Feature feature = Feature::OpenLessons;
  std::string localizeKey;
  TutorialTipAlignment alignment = TutorialTipAlignment::TopMiddle;
};

struct CurrentlyDisplayedTipData {
  bool useBaseButtonClick = false;
  host::Ref<host::ui::Button> originalButton;
  std::function<void(bool)> callback;  // may be none
  Feature featureEnum = Feature::OpenLessons;
};

class TutorialDisplayer {
 public:
  virtual ~TutorialDisplayer() = default;
  // The mark of the template's entry for the feature; a feature without one shows nothing and never calls back.
  virtual void DisplayTutorial(Feature featureEnum, bool callBaseButtonClick, bool forceUserToFollowTuto,
                               std::function<void(bool)> callback) = 0;
  // A mark on `toCopy`; nothing when that feature's mark is already on screen.
  virtual void DisplayTutorial(host::ui::Button& toCopy, TutorialTipAlignment alignment, const std::string& localizeKey,
                               Feature featureEnum, bool callBaseButtonClick, bool forceUserToFollowTuto,
                               std::function<void(bool)> callback) = 0;
  // Removes every mark; each one's callback hears false.
  virtual void Dismiss() = 0;
  // The copy of a button was tapped: the callback hears true, then the button itself acts when asked to.
  virtual void WhenTutoClicked(const CurrentlyDisplayedTipData& tipDatas) = 0;
};

class TutorialDisplayerBehaviour final : public host::Component, public TutorialDisplayer {
 public:
  static constexpr float BubbleDistance = 50;

  void DisplayTutorial(Feature featureEnum, bool callBaseButtonClick, bool forceUserToFollowTuto,
                       std::function<void(bool)> callback) override;
  void DisplayTutorial(host::ui::Button& toCopy, TutorialTipAlignment alignment, const std::string& localizeKey,
                       Feature featureEnum, bool callBaseButtonClick, bool forceUserToFollowTuto,
                       std::function<void(bool)> callback) override;
  void Dismiss() override;
  void WhenTutoClicked(const CurrentlyDisplayedTipData& tipDatas) override;
  // The overlay's background was tapped.
  void UserClickElsewhere();
  size_t DisplayedCount() const { return _currentlyDisplayedTip.size(); }

  // Set by the template: the bubble's template, the overlay's group, where copies go, the background button
  // and the marks the template knows. The pad scene's graph hands in its feature discovery; the localisation
  // defaults to the application graph's.
  std::function<host::NodePtr()> _toolTip;
  host::ui::CanvasGroup* _canvasGroup = nullptr;
  host::Node* container = nullptr;
  host::ui::Button* _bgButton = nullptr;
  std::vector<ButtonTip> _tutorials;
  const QUV::Kit::LocalizationKit::ILocalizationManager* _localizationManager = nullptr;
  FeatureDiscovery::FeatureDiscoveryManager* _featureDiscoveryManager = nullptr;

 protected:
  void OnCreate() override;

 private:
  void Initialize();
  void Clear();
  void ShowOverlay(bool shown);

  bool _initialized = false;
  std::vector<host::Ref<host::Node>> _temporaryElements;
  std::vector<CurrentlyDisplayedTipData> _currentlyDisplayedTip;
  std::vector<host::Subscription> _copyClicks;
  host::Subscription _background;
};

}  // namespace TreskScripts::Tutorial
