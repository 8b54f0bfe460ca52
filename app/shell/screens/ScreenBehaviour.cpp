#include "app/shell/screens/ScreenBehaviour.h"

#include "app/shell/ApplicationGraph.h"
#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace TreskScripts::Screen {

namespace {

struct Transition {
  TransitionOrientation orientation;
  const char* show;  // nullptr: a show cannot take this orientation
  const char* hide;  // nullptr: a hide cannot take this orientation
};

constexpr std::array<Transition, 8> Transitions{{
    {TransitionOrientation::Bottom, ScreenBehaviour::ShowBottom, ScreenBehaviour::HideBottom},
    {TransitionOrientation::Left, ScreenBehaviour::ShowLeft, ScreenBehaviour::HideLeft},
    {TransitionOrientation::Right, ScreenBehaviour::ShowRight, ScreenBehaviour::HideRight},
    {TransitionOrientation::Top, ScreenBehaviour::ShowTop, nullptr},
    {TransitionOrientation::FadeBottom, ScreenBehaviour::FadeInBottom, ScreenBehaviour::FadeOutBottom},
    {TransitionOrientation::HideDelayed, nullptr, ScreenBehaviour::HideDelayedState},
    {TransitionOrientation::Fade, ScreenBehaviour::FadeIn, ScreenBehaviour::FadeOut},
    {TransitionOrientation::BottomSlow, ScreenBehaviour::ShowBottomSlow, nullptr},
}};

const Transition& TransitionFor(TransitionOrientation orientation) {
  for (const auto& t : Transitions)
    if (t.orientation == orientation) return t;
  throw std::out_of_range("orientation");
}

bool IsShowState(std::string_view name) {
  for (const auto& t : Transitions)
    if (t.show && name == t.show) return true;
  return false;
}

bool IsHideState(std::string_view name) {
  for (const auto& t : Transitions)
    if (t.hide && name == t.hide) return true;
  return false;
}

}  // namespace

const char* NameOf(Visibility visibility) {
  switch (visibility) {
    case Visibility::Showing:
      return "Showing";
    case Visibility::Shown:
      return "Shown";
    case Visibility::Hiding:
      return "Hiding";
    case Visibility::Hidden:
      return "Hidden";
  }
  return "?";
}

void ScreenBehaviour::OnCreate() {
  if (IsTablet()) AdaptForTablet();
  if (_screenName == ScreenNavigationEnum::None)
    throw host::ArgumentError("_screenName must be set before the screen is created: " +
                              std::string(typeid(*this).name()));
  if (!_internalCanvas) _internalCanvas = GetNode().GetComponent<host::ui::Canvas>();
  if (!_internalAnimatorController) _internalAnimatorController = GetNode().GetComponent<host::ui::Animator>();
  if (_internalAnimatorController)
    _stateEnded = _internalAnimatorController->StateEnded().Subscribe(host::Guard(this, [this](const std::string& s) {
      if (IsShowState(s)) OnShowAnimationEnd();
      if (IsHideState(s)) OnHideAnimationEnd();
    }));
  _currentVisibility = _internalCanvas && _internalCanvas->Enabled() ? Visibility::Shown : Visibility::Hidden;
  host::Node& top = _internalCanvas ? _internalCanvas->GetNode() : GetNode();
  auto* group = top.GetComponent<host::ui::CanvasGroup>();
  _inputGroup = group ? group : &top.AddComponent<host::ui::CanvasGroup>();
}

void ScreenBehaviour::TakeInput(bool take) {
  if (_inputGroup) _inputGroup->SetBlocksRaycasts(take);
}

void ScreenBehaviour::Show(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  if (_currentVisibility == Visibility::Showing || _currentVisibility == Visibility::Shown) return;
  const bool wasHiding = _currentVisibility == Visibility::Hiding;
  _screenAnimateWith = origin;
  if (_internalCanvas) _internalCanvas->SetEnabled(true);
  TakeInput(true);
  _currentVisibility = Visibility::Showing;
  _visibilityChanged.Raise({origin, _screenName, _screenName, Visibility::Showing});
  RestartAnimator();
  if (wasHiding) orientation = TransitionOrientation::NoTransition;
  if (orientation == TransitionOrientation::NoTransition) {
    OnShowAnimationEnd();
  } else {
    const Transition& t = TransitionFor(orientation);
    if (!t.show) throw std::out_of_range("orientation");
    Play(t.show);
  }
  OnScreenShown();
}

void ScreenBehaviour::OnShowAnimationEnd() {
  // A show that ends after the screen was hidden again must not bring it back.
  if (_currentVisibility != Visibility::Showing) return;
  _currentVisibility = Visibility::Shown;
  _visibilityChanged.Raise({_screenAnimateWith, _screenName, _screenName, Visibility::Shown});
}

void ScreenBehaviour::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  if (_currentVisibility == Visibility::Hiding || _currentVisibility == Visibility::Hidden) return;
  _screenAnimateWith = destination;
  TakeInput(false);
  _currentVisibility = Visibility::Hiding;
  _visibilityChanged.Raise({_screenName, destination, _screenName, Visibility::Hiding});
  RestartAnimator();
  if (orientation == TransitionOrientation::NoTransition) {
    OnHideAnimationEnd();
  } else {
    const Transition& t = TransitionFor(orientation);
    if (!t.hide) throw std::out_of_range("orientation");
    Play(t.hide);
  }
  OnScreenHidden();
}

void ScreenBehaviour::OnHideAnimationEnd() {
  if (_internalCanvas) _internalCanvas->SetEnabled(false);
  if (_currentVisibility == Visibility::Hidden) return;
  _currentVisibility = Visibility::Hidden;
  _visibilityChanged.Raise({_screenName, _screenAnimateWith, _screenName, Visibility::Hidden});
}

// A transition under way is dropped, so that its end never arrives after the state has moved on.
void ScreenBehaviour::RestartAnimator() {
  if (!_internalAnimatorController) return;
  _internalAnimatorController->SetEnabled(false);
  _internalAnimatorController->Rebind();
  _internalAnimatorController->SetEnabled(true);
}

// A screen whose template has no animator, or no state for the transition, ends it at once.
void ScreenBehaviour::Play(const char* state) {
  if (_internalAnimatorController && _internalAnimatorController->HasState(state) &&
      _internalAnimatorController->ActiveAndEnabled()) {
    _internalAnimatorController->Play(state);
  } else if (IsShowState(state)) {
    OnShowAnimationEnd();
  } else {
    OnHideAnimationEnd();
  }
}

bool ScreenBehaviour::IsTablet() {
  using ApplicationPackage::ApplicationGraph;
  const auto* devices = ApplicationGraph::Exists() ? ApplicationGraph::GetDeviceManager() : nullptr;
  return devices && devices->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
}

void ScreenBehaviour::AdaptForTablet() {
  auto* canvas = _internalCanvas ? _internalCanvas : GetNode().GetComponent<host::ui::Canvas>();
  auto* scaler = canvas ? canvas->GetNode().GetComponent<host::ui::CanvasScaler>() : nullptr;
  if (!scaler) return;
  if (_keepReferenceResolution)
    scaler->SetMatchWidthOrHeight(1);
  else
    scaler->SetReferenceResolution(Utils::TabletUtils::CanvasResolutionReference);
}

void ScreenBehaviour::CheckResolutionForTablet() {
  if (IsTablet()) AdaptForTablet();
}

void ScreenBehaviour::SetInternalVisibility(Visibility visibility) {
  if (_currentVisibility == visibility) return;
  _currentVisibility = visibility;
  TakeInput(visibility == Visibility::Showing || visibility == Visibility::Shown);
  NotifyVisibilityChanged(visibility);
}

void ScreenBehaviour::NotifyVisibilityChanged(Visibility visibility) {
  switch (visibility) {
    case Visibility::Showing:
    case Visibility::Shown:
      _visibilityChanged.Raise({_screenAnimateWith, _screenName, _screenName, visibility});
      return;
    case Visibility::Hiding:
    case Visibility::Hidden:
      _visibilityChanged.Raise({_screenName, _screenAnimateWith, _screenName, visibility});
      return;
  }
  throw host::ArgumentError("unknow visibility : " + std::to_string(static_cast<int>(visibility)));
}

TransitionOrientation ScreenTransitionUtils::GetReserveScreenTransition(TransitionOrientation orientation) {
  switch (orientation) {
    case TransitionOrientation::Bottom:
      return TransitionOrientation::Top;
    case TransitionOrientation::Top:
      return TransitionOrientation::Bottom;
    case TransitionOrientation::Left:
      return TransitionOrientation::Right;
    case TransitionOrientation::Right:
      return TransitionOrientation::Left;
    case TransitionOrientation::NoTransition:
    case TransitionOrientation::FadeBottom:
      return orientation;
    default:
      throw std::out_of_range("orientation");
  }
}

}  // namespace TreskScripts::Screen
