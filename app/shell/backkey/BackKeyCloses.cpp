/*
 * Keeps the component on the back key's listener list while its screen is showing or shown, and
 * runs close when the key arrives.
 */
#include "app/shell/backkey/BackKeyCloses.h"

#include "host/scene/Node.h"

namespace GlobalInput {

void BackKeyCloses::OnStart() {
  auto* screen = GetNode().GetComponent<TreskScripts::Screen::ScreenBehaviour>();
  if (!screen) return;
  using Visibility = TreskScripts::Screen::Visibility;
  _visibility = screen->VisibilityChanged().Subscribe(
      host::Guard(this, [this](const TreskScripts::Screen::ScreenVisibilityData& d) {
        Listen(d.visibility == Visibility::Showing || d.visibility == Visibility::Shown);
      }));
  const auto now = screen->GetCurrentVisibility();
  // The screen may already be visible when the subscription is made, so its present state is
  // applied once by hand.
  Listen(now == Visibility::Showing || now == Visibility::Shown);
}

void BackKeyCloses::OnDisable() { Listen(false); }

void BackKeyCloses::Listen(bool on) {
  // Showing followed by Shown asks twice for the same state; the second request ends here.
  if (on == _listening) return;
  auto* input = GlobalInputManagerImpl::Current();
  if (!input) return;
  // Set only once a manager is found, so that without one a later visibility change tries again.
  _listening = on;
  if (on)
    input->AddOnBackPressedListeners(this, GlobalInputManager::Priority::NavigationBack);
  else
    input->RemoveOnBackPressedListeners(this);
}

bool BackKeyCloses::OnBackPressed() {
  // Without a close action the key is left to the next listener.
  if (!close) return false;
  close();
  return true;
}

}  // namespace GlobalInput
