#include "host/ui/Toggle.h"

#include "host/scene/Node.h"
#include "host/ui/Graphic.h"

namespace host::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* checkMark) {
  _check = checkMark;
  ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = _group.Get()) old->Unregister(*this);
  _group = group;
  if (group) {
    group->Register(*this);
    if (_on) group->TurnedOn(*this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheck();
}

void Toggle::OnDestroy() {
  if (auto* g = _group.Get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (!IsInteractable()) return;
  // In a group that must keep one toggle on, the one that is on stays on.
  if (_on && _group && !_group->allowSwitchOff()) return;
  SetIsOn(!_on);
}

void Toggle::Set(bool on, bool notify) {
  if (_on == on) return;
  _on = on;
  ShowCheck();
  Ref<Toggle> self(this);
  if (on && _group) _group->TurnedOn(*this);
  if (notify && self) _changed.Raise(on);
}

void Toggle::ShowCheck() {
  if (Graphic* g = _check.Get(); g && &g->GetNode() != &GetNode()) g->GetNode().SetActive(_on);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : _toggles)
    if (t && t->isOn()) return t.Get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  for (auto& t : std::vector<Ref<Toggle>>(_toggles))
    if (t) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& t) {
  for (auto& r : _toggles)
    if (r.Get() == &t) return;
  _toggles.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on) {
  for (auto& t : std::vector<Ref<Toggle>>(_toggles))
    if (t && t.Get() != &on && t->isOn()) t->SetIsOn(false);
}

}  // namespace host::ui
