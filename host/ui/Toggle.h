#pragma once
// A toggle, and groups of toggles of which one at most is on. The check mark graphic is shown exactly
// while the toggle is on. Main thread.
#include "host/core/Event.h"
#include "host/ui/Selectable.h"

#include <vector>

namespace host::ui {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return _on; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& OnValueChanged() { return _changed; }
  // The check mark: its node is active while the toggle is on.
  void SetGraphic(Graphic* checkMark);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return _group.Get(); }

  void OnPointerClick(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheck();
  bool _on = false;
  Ref<Graphic> _check;
  Ref<ToggleGroup> _group;
  Event<bool> _changed;
};

class ToggleGroup final : public Component {
 public:
  // With switch-off allowed, tapping the toggle that is on turns it off, leaving none on.
  bool allowSwitchOff() const { return _allowOff; }
  void SetAllowSwitchOff(bool allow) { _allowOff = allow; }
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void TurnedOn(Toggle& t);
  bool _allowOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace host::ui
