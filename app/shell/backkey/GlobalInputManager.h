#pragma once
// The back key (Escape) turned into one question to whoever cares. Listeners register with a priority; a press
// settles for 0.25 s (a further press restarts the wait) and is then offered to the Pause listeners, then the
// NavigationBack ones (the most recent first), then Quit, until one consumes it. Main thread.
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Component.h"

#include <array>
#include <optional>
#include <vector>

namespace GlobalInput {

class OnBackPressedListener {
 public:
  virtual ~OnBackPressedListener() = default;
  // True when the press was consumed.
  virtual bool OnBackPressed() = 0;
};

class GlobalInputManagerImpl;

class GlobalInputManager {
 public:
  enum class Priority { Quit = 0, NavigationBack = 1, Pause = 2 };
  virtual ~GlobalInputManager() = default;
  // False, changing nothing, when the listener is already in that priority's list. A null listener raises.
  virtual bool AddOnBackPressedListeners(OnBackPressedListener* listener, Priority priority) = 0;
  // Removes one registration, looking in Quit, NavigationBack, then Pause; false when there is none.
  virtual bool RemoveOnBackPressedListeners(OnBackPressedListener* listener) = 0;
};

class GlobalInputManagerImpl final : public host::Component, public GlobalInputManager {
 public:
  using Priority = GlobalInputManager::Priority;
  static constexpr double SettleSeconds = 0.25;

  bool AddOnBackPressedListeners(OnBackPressedListener* listener, Priority priority) override;
  bool RemoveOnBackPressedListeners(OnBackPressedListener* listener) override;
  // What the Escape key does; public so that other sources of a back press (and tests) can raise one.
  void OnEscapePressed();
  // Walks a snapshot of the list, so listeners may change the lists from inside OnBackPressed.
  bool NotifyListenersByPriority(Priority priority);
  // The manager of the running pad scene, or null.
  static GlobalInputManagerImpl* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static host::Routine HandleKeyCodeEscapeJob(GlobalInputManagerImpl* self);
  std::vector<OnBackPressedListener*>& List(Priority priority) { return _lists[static_cast<size_t>(priority)]; }

  std::array<std::vector<OnBackPressedListener*>, 3> _lists;
  std::optional<host::RoutineId> _handleKeyCodeEscapeRoutine;
  host::Subscription _escape;
};

}  // namespace GlobalInput
