#pragma once
// A component is behaviour or look attached to a node. Its hooks, all on the main thread:
//   OnCreate   the first time its node is active, inside the call that activates it
//   OnEnable   each time it becomes active and enabled
//   OnStart    once, before its first OnUpdate (for a loading scene, right after every OnCreate)
//   OnUpdate   every frame while active and enabled
//   OnDisable  when it stops being active and enabled, also when destroyed; its routines stop here
//   OnDestroy  when its node is freed at the end of the frame, if it was ever created
//   OnRectChanged, OnFocus, OnPause
#include "host/core/Routine.h"
#include "host/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

class Node;
class RectTransform;

class Component : public Object {
 public:
  ~Component() override;

  Node& GetNode() const { return *_node; }
  RectTransform& Rect() const;
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool ActiveAndEnabled() const;

  // Starts a routine owned by this component: its first step runs now. An inactive component cannot start
  // one (InvalidOperation).
  RoutineId StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // A component that belongs to the look of a node copies itself when its subtree is cloned.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnRectChanged() {}
  virtual void OnFocus(bool focused) {}
  virtual void OnPause(bool paused) {}

 private:
  friend class Node;
  friend class SceneManager;
  void RunCreate();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunDestroy();

  Node* _node = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _enabledNow = false;  // OnEnable ran and OnDisable has not
  bool _started = false;
  bool _destroyed = false;
  std::vector<RoutineId> _routines;
};

}  // namespace host
