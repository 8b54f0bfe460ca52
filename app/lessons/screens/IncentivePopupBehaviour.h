#pragma once
// The first-use invitation to take a lesson: "let's do it" opens lesson 1 of the current pack on the pad
// screen, "not now" closes it; either answer is remembered, so it is offered once. Main thread.
#include "app/lessons/screens/LessonScreensServices.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"

#include <functional>
#include <memory>

namespace TreskScripts::IncentivePopUp {

using GorrinScripts::Lessons::LessonScreensServices;

// The presenter asks nothing of its view, so the contract is the presenter's side alone.
struct IncentivePopupContract {
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnViewStateChanged(Screen::Visibility visibility) = 0;
    virtual void OnNegativeButtonClicked() = 0;
    virtual void OnPositiveButtonClicked() = 0;
  };
};

class IncentivePopupPresenter final : public IncentivePopupContract::Presenter {
 public:
  // Every service but the sample manager is required.
  explicit IncentivePopupPresenter(const LessonScreensServices& services);
  void OnViewStateChanged(Screen::Visibility visibility) override;
  void OnNegativeButtonClicked() override;
  // A pack without lessons has nothing to open: the pop-up just closes, as "not now" would, but the
  // invitation counts as answered.
  void OnPositiveButtonClicked() override;

 private:
  LessonScreensServices _services;
};

class IncentivePopupBehaviour final : public Screen::ScreenBehaviour {
 public:
  void ShowPopup(Screen::ScreenNavigationEnum origin, Screen::TransitionOrientation orientation,
                 std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked);
  void Hide(Screen::ScreenNavigationEnum destination, Screen::TransitionOrientation orientation) override;
  void OnPositiveClicked();
  void OnNegativeClicked();

  LessonScreensServices _services;
  host::Node* _backOverlay = nullptr;
  host::Node* _letsDoItButton = nullptr;
  host::Node* _notNowButton = nullptr;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<IncentivePopupPresenter> _presenter;
  std::function<void()> _onPositiveClicked, _onNegativeClicked;
  host::Subscription _visibility;
};

host::NodePtr IncentivePopupTemplate(const LessonScreensServices& services, bool tablet = false);

}  // namespace TreskScripts::IncentivePopUp
