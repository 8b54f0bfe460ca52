/*
 * Passes a press of the back key to the registered listeners, after a short wait and by priority,
 * until one of them reports it handled. The event subscription lasts from OnEnable to OnDisable.
 */
#include "app/shell/backkey/GlobalInputManager.h"

#include "host/core/Host.h"

#include "host/ui/EventSystem.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace GlobalInput {

using QUV::Kit::BaseKit::Utils::Precondition;

// Returns false for a listener already in the list of this priority; the lists of other priorities
// are not searched.
bool GlobalInputManagerImpl::AddOnBackPressedListeners(OnBackPressedListener* listener, Priority priority) {
  Precondition::CheckNotNull(listener);
  auto& list = List(priority);
  if (std::ranges::find(list, listener) != list.end()) return false;
  // Among screens stacked on one another the newest answers first.
  if (priority == Priority::NavigationBack)
    list.insert(list.begin(), listener);
  else
    list.push_back(listener);
  return true;
}

// Removes one entry at most, from the first list that holds the listener, and returns false if
// none does.
bool GlobalInputManagerImpl::RemoveOnBackPressedListeners(OnBackPressedListener* listener) {
  for (Priority priority : {Priority::Quit, Priority::NavigationBack, Priority::Pause}) {
    auto& list = List(priority);
    if (auto it = std::ranges::find(list, listener); it != list.end()) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

namespace {
struct CurrentSlot {
  host::Ref<GlobalInputManagerImpl> manager;
};
}  // namespace

// Null when no host is running or no manager is held in the slot, so callers must test the result.
GlobalInputManagerImpl* GlobalInputManagerImpl::Current() {
  return host::Host::Running() ? host::Host::Current().Slot<CurrentSlot>().manager.Get() : nullptr;
}

void GlobalInputManagerImpl::OnEnable() {
  host::Host::Current().Slot<CurrentSlot>().manager = this;
  _escape = host::ui::Ui::Get().Events().Back().Subscribe([this] { OnEscapePressed(); });
}

void GlobalInputManagerImpl::OnDisable() {
  _escape.Reset();
  _handleKeyCodeEscapeRoutine.reset();
}

void GlobalInputManagerImpl::OnEscapePressed() {
  if (!ActiveAndEnabled()) return;
  // A new press during the wait restarts it, so two quick presses are handled as one.
  if (_handleKeyCodeEscapeRoutine) StopRoutine(*_handleKeyCodeEscapeRoutine);
  _handleKeyCodeEscapeRoutine = StartRoutine(HandleKeyCodeEscapeJob(this), "HandleKeyCodeEscapeJob");
}

host::Routine GlobalInputManagerImpl::HandleKeyCodeEscapeJob(GlobalInputManagerImpl* self) {
  co_await host::Seconds(SettleSeconds);
  // The handle is dropped before the listeners run, so a press that comes in from then on does not
  // try to stop this routine.
  self->_handleKeyCodeEscapeRoutine.reset();
  // Pause goes first, then NavigationBack, then Quit. An open pop-up that handles the key
  // therefore keeps the quit listeners from seeing it.
  if (self->NotifyListenersByPriority(Priority::Pause)) co_return;
  if (self->NotifyListenersByPriority(Priority::NavigationBack)) co_return;
  self->NotifyListenersByPriority(Priority::Quit);
}

bool GlobalInputManagerImpl::NotifyListenersByPriority(Priority priority) {
  // Works on a copy, because a listener may remove itself while it answers, as a closing pop-up
  // can, and that would invalidate the iteration over the real list.
  const auto snapshot = List(priority);
  for (OnBackPressedListener* listener : snapshot)
    if (listener->OnBackPressed()) return true;
  return false;
}

}  // namespace GlobalInput
