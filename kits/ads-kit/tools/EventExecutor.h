#pragma once
// The ads kit's main-thread executor. The mediation SDK calls back on threads of its own; every callback is
// handed here and runs on the main thread in the next drain, once per frame, oldest first. The executor's
// object also hosts the kit's routines (the rewarded time-out, tracking requests).
//
// One per process: the queue is shared by every thread, the object lives in the scene that survives every
// unload and is made again by Initialize after it was disabled or destroyed.
#include "host/core/Routine.h"
#include "host/scene/Component.h"

#include <functional>
#include <memory>

namespace host {
template <class... A>
class Event;
}

namespace QUVKits::Tools {

class EventExecutor final : public host::Component {
 public:
  // Main thread. Creates the hidden object "AdsKitMainThreadExecutor" unless an executor is active; raises
  // InvalidOperation when no scene is loaded to hold it.
  static void Initialize();
  static bool IsActive();
  // Any thread. An action queued while a batch runs waits for the next frame.
  static void ExecuteInUpdate(std::function<void()> action);
  // Any thread. Raises the event on the main thread, if it still exists then.
  static void InvokeInUpdate(std::weak_ptr<host::Event<>> event);
  // Main thread. The routine advances once per frame on the executor's object; raises InvalidOperation
  // when no executor is active.
  static host::RoutineId LaunchRoutine(host::Routine routine);
  static void StopRoutine(host::RoutineId handle);

  // Runs the queued batch; the executor does this once per frame.
  static void Drain();

 protected:
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace QUVKits::Tools
