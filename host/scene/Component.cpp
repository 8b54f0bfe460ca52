/*
 * Takes a component through its hooks, with flags recording how far it has come. Node calls the
 * Run methods as its activity changes, and SetEnabled calls them for a component on an active
 * node. Except in RunDestroy, the flag changes before the hook, so a hook that calls back in sees
 * the new state.
 */
#include "host/scene/Component.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

#include <typeinfo>

namespace host {
namespace {
// A hook that throws is logged and the caller carries on; the flag set before it stays, so a
// failed OnCreate is not run again on the next activation.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (...) {
    log::EscapedError(fmt::format("{} of {} on '{}'", hook, typeid(c).name(), c.GetNode().Name()),
                      std::current_exception());
  }
}
}  // namespace

Component::~Component() { StopAllRoutines(); }

RectTransform& Component::Rect() const { return _node->Rect(); }

bool Component::ActiveAndEnabled() const { return _enabled && !_destroyed && _node && _node->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive node only the wish is stored; Node::Activate reads it later.
  if (!_node || !_node->ActiveInHierarchy() || _destroyed) return;
  if (enabled && !_enabledNow) {
    if (!_created) RunCreate();
    RunEnable();
  } else if (!enabled && _enabledNow) {
    RunDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine, std::string name) {
  if (!_node || !_node->ActiveInHierarchy() || _destroyed)
    throw InvalidOperation("A routine cannot start on an inactive component (" + (_node ? _node->Name() : "") + ")");
  auto& scheduler = Host::Current().Routines();
  std::erase_if(_routines, [&](RoutineId id) { return !scheduler.IsRunning(id); });
  RoutineId id = scheduler.Start(std::move(routine), std::move(name));
  // The first step has already run, so a routine may be over by now and need no tracking.
  if (scheduler.IsRunning(id)) _routines.push_back(id);
  return id;
}

void Component::StopRoutine(RoutineId id) {
  if (!Host::Running()) return;
  std::erase(_routines, id);
  Host::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (_routines.empty() || !Host::Running()) return;
  // Emptied before stopping, so a call that leads back here finds nothing left to do.
  auto ids = std::move(_routines);
  _routines.clear();
  for (RoutineId id : ids) Host::Current().Routines().Stop(id);
}

void Component::RunCreate() {
  _created = true;
  Guarded(*this, "OnCreate", [this] { OnCreate(); });
}

void Component::RunEnable() {
  _enabledNow = true;
  SceneManager::NoteComponentsChanged();
  if (!_started) SceneManager::NoteUnstarted();
  Guarded(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable() {
  _enabledNow = false;
  SceneManager::NoteComponentsChanged();
  StopAllRoutines();
  Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
  _started = true;
  SceneManager::NoteComponentsChanged();
  Guarded(*this, "OnStart", [this] { OnStart(); });
}

void Component::RunDestroy() {
  StopAllRoutines();
  // Clearing _created afterwards makes a second call harmless: FreeDestroyed runs these hooks, and
  // ~Node runs them again.
  if (_created) Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
  _created = false;
}

}  // namespace host
