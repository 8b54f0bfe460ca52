#pragma once
// Lets the back key close a pop-up or sheet while it is on screen, before the key reaches the screen below
// (where it would ask about quitting). Put it on the screen's root with the screen's own close. Main thread.
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/screens/ScreenBehaviour.h"

#include <functional>

namespace GlobalInput {

class BackKeyCloses final : public host::Component, public OnBackPressedListener {
 public:
  std::function<void()> close;
  bool OnBackPressed() override;

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void Listen(bool on);
  host::Subscription _visibility;
  bool _listening = false;
};

}  // namespace GlobalInput
