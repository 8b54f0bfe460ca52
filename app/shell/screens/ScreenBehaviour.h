#pragma once
// The base of every screen of the pad scene: it owns the screen's canvas and animator, keeps the visibility
// state, plays the show and hide transitions by animator state name and reports each change. A show reports
// {origin -> this screen} and a hide {this screen -> destination}, each twice: when the transition starts and
// when it ends. Main thread.
#include "app/shell/navigation/ScreenNavigation.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <string>

namespace host::ui {
class Animator;
class Canvas;
class CanvasGroup;
}  // namespace host::ui

namespace TreskScripts::Utils {

struct TabletUtils {
  // The reference resolution of every canvas on screens of the 4:3 class.
  static constexpr host::Vec2 CanvasResolutionReference{2484, 3312};
};

}  // namespace TreskScripts::Utils

namespace TreskScripts::Screen {

using Common::ScreenNavigationEnum;

class ScreenBehaviour : public host::Component {
 public:
  enum class Visibility { Showing = 0, Shown = 1, Hiding = 2, Hidden = 3 };
  enum class TransitionOrientation {
    Bottom = 0,
    Left = 1,
    Right = 2,
    NoTransition = 3,
    Top = 4,
    FadeBottom = 5,
    HideDelayed = 6,
    Fade = 7,
    BottomSlow = 8,
  };

  // The animator states a screen's template provides; a show state ends in `OnShowAnimationEnd`, a hide state
  // in `OnHideAnimationEnd`.
  static constexpr const char* ShowBottom = "ShowBottom";
  static constexpr const char* HideBottom = "HideBottom";
  static constexpr const char* ShowLeft = "ShowLeft";
  static constexpr const char* HideLeft = "HideLeft";
  static constexpr const char* ShowRight = "ShowRight";
  static constexpr const char* HideRight = "HideRight";
  static constexpr const char* ShowTop = "ShowTop";
  static constexpr const char* FadeInBottom = "FadeInBottom";
  static constexpr const char* FadeOutBottom = "FadeOutBottom";
  static constexpr const char* HideDelayedState = "HideDelayed";
  static constexpr const char* FadeIn = "FadeIn";
  static constexpr const char* FadeOut = "FadeOut";
  static constexpr const char* ShowBottomSlow = "ShowBottomSlow";
  static constexpr const char* ShowNoAnimation = "ShowNoAnimation";

  virtual void Show(ScreenNavigationEnum origin, TransitionOrientation orientation);
  virtual void Hide(ScreenNavigationEnum destination, TransitionOrientation orientation);
  virtual void AdaptForTablet();

  void OnShowAnimationEnd();
  void OnHideAnimationEnd();
  Visibility GetCurrentVisibility() const { return _currentVisibility; }
  // True on screens of the 4:3 ratio class, as the application's device facts tell.
  static bool IsTablet();
  void CheckResolutionForTablet();
  // Sets a state and raises its event, when the state changes.
  void SetInternalVisibility(Visibility visibility);
  void NotifyVisibilityChanged(Visibility visibility);

  host::Event<const struct ScreenVisibilityData&>& VisibilityChanged() { return _visibilityChanged; }

  // The template sets these before the screen is activated.
  void SetCanvas(host::ui::Canvas* canvas) { _internalCanvas = canvas; }
  host::ui::Canvas* InternalCanvas() const { return _internalCanvas; }

 protected:
  // Subclasses set `_screenName` before calling the base creation.
  void OnCreate() override;
  virtual void OnScreenShown() {}
  virtual void OnScreenHidden() {}

  ScreenNavigationEnum _screenName = ScreenNavigationEnum::None;

 private:
  void RestartAnimator();
  void Play(const char* state);
  // While a screen leaves, taps go through it to the screen that arrives: one that slides out above another
  // must not start what its buttons do while it goes. A shown or arriving screen takes them again.
  void TakeInput(bool take);

  host::Event<const ScreenVisibilityData&> _visibilityChanged;
  host::ui::Canvas* _internalCanvas = nullptr;
  host::ui::Animator* _internalAnimatorController = nullptr;
  host::ui::CanvasGroup* _inputGroup = nullptr;  // on the canvas's node, which the screen owns
  host::Subscription _stateEnded;
  bool _keepReferenceResolution = false;
  Visibility _currentVisibility = Visibility::Hidden;
  ScreenNavigationEnum _screenAnimateWith = ScreenNavigationEnum::None;
};

using Visibility = ScreenBehaviour::Visibility;
using TransitionOrientation = ScreenBehaviour::TransitionOrientation;

struct ScreenVisibilityData {
  ScreenNavigationEnum origin;
  ScreenNavigationEnum destination;
  ScreenNavigationEnum screen;
  Visibility visibility;
};

struct ScreenTransitionUtils {
  // Bottom and Top, Left and Right swap; NoTransition and FadeBottom stay; the others raise std::out_of_range.
  static TransitionOrientation GetReserveScreenTransition(TransitionOrientation orientation);
};

const char* NameOf(Visibility visibility);

}  // namespace TreskScripts::Screen
