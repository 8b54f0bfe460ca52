/*
 * Carries work from other threads to the main thread through one process-wide queue, and runs
 * routines on a hidden scene object. The queue does not depend on the object: ExecuteInUpdate
 * fills it whether or not an executor exists, and Drain, called from OnUpdate, empties it in
 * batches. Initialize registers the component in Instance(), and OnDisable or OnDestroy clears
 * that entry, so LaunchRoutine needs an Initialize before it.
 */
#include "kits/ads-kit/tools/EventExecutor.h"

#include "host/core/Errors.h"
#include "host/core/Event.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"
#include "host/scene/Scene.h"
#include "kits/ads-kit/tools/Debugger.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace QUVKits::Tools {
namespace {

struct AdEventsQueue {
  std::mutex mutex;  // held only to append or to swap the batch out, never while an action runs
  std::vector<std::function<void()>> actions;
  // Lets Drain skip the mutex on frames without work. It is written only under the mutex, so it
  // agrees with the vector for whoever holds the lock.
  std::atomic<bool> empty{true};
};

AdEventsQueue& Queue() {
  static AdEventsQueue queue;
  return queue;
}

host::Ref<EventExecutor>& Instance() {
  static host::Ref<EventExecutor> instance;
  return instance;
}

}  // namespace

void EventExecutor::Initialize() {
  if (IsActive()) return;
  auto& scenes = host::SceneManager::Get();
  host::Scene* scene = scenes.ActiveScene();
  if (!scene) throw host::InvalidOperation("The ads kit's executor needs a loaded scene");
  host::Node& node = scene->AddRoot("AdsKitMainThreadExecutor");
  scenes.DontDestroyOnLoad(node);
  Instance() = &node.AddComponent<EventExecutor>();
}

bool EventExecutor::IsActive() {
  auto& instance = Instance();
  return instance && !instance->GetNode().Destroyed() && instance->GetNode().ActiveInHierarchy();
}

void EventExecutor::ExecuteInUpdate(std::function<void()> action) {
  auto& queue = Queue();
  std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
  queue.empty.store(false, std::memory_order_release);
}

void EventExecutor::InvokeInUpdate(std::weak_ptr<host::Event<>> event) {
  // The weak pointer is locked when the action runs, not when it is queued; the shared pointer it
  // yields keeps the event alive through Raise.
  ExecuteInUpdate([event = std::move(event)] {
    if (auto e = event.lock()) e->Raise();
  });
}

host::RoutineId EventExecutor::LaunchRoutine(host::Routine routine) {
  if (!IsActive()) throw host::InvalidOperation("The ads kit's executor is not active");
  return Instance()->StartRoutine(std::move(routine), "AdsKit");
}

void EventExecutor::StopRoutine(host::RoutineId handle) {
  // The base class is named because the static StopRoutine here hides its member; unqualified,
  // this would call itself without end.
  if (IsActive()) Instance()->host::Component::StopRoutine(handle);
}

void EventExecutor::Drain() {
  auto& queue = Queue();
  if (queue.empty.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queue.mutex);
    // Taking the whole batch lets the lock end before the actions run, so an action may call
    // ExecuteInUpdate without blocking on the mutex.
    batch.swap(queue.actions);
    queue.empty.store(true, std::memory_order_release);
  }
  // One action that fails must not drop the rest: an "ad closed" lost here would leave the sound off.
  for (auto& action : batch) {
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      Debugger::Debugger::LogError(std::string("An ad callback failed: ") + e.what());
    } catch (...) {
      Debugger::Debugger::LogError("An ad callback failed");
    }
  }
}

void EventExecutor::OnUpdate() { Drain(); }

void EventExecutor::OnDisable() {
  // The comparison keeps an old executor from clearing the entry of its successor. Queued actions
  // stay.
  if (Instance().Get() == this) Instance().Reset();
}

void EventExecutor::OnDestroy() {
  if (Instance().Get() == this) Instance().Reset();
  // Work left for a host that is going away must not run in the next one.
  if (!host::Host::Running() || host::Host::Current().QuitRequested()) {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.actions.clear();
    queue.empty.store(true, std::memory_order_release);
  }
}

}  // namespace QUVKits::Tools
