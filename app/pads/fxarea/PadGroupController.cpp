/*
 * Shows and toggles whether one group of pads is sent to the current effect. The manager owns that
 * switch; the controller keeps a copy for drawing, renewed when the current effect changes, after
 * a click or on RefreshGroupStatus. Init must run first, as it stores the manager the others read.
 */
#include "app/pads/fxarea/PadGroupController.h"

#include "app/pads/fx/FxManager.h"
#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace GorrinScripts::Fx {

void PadGroupController::Init(FxManager* fxManager) {
  _fxManager = fxManager;
  _focused = _fxManager->FocusedEventChanged().Subscribe(host::Guard(
      this, [this](FxFilter effect) { SetGroupFxEnabled(_fxManager->IsGroupActiveForEffect(groupId, effect)); }));
  if (stroke) stroke->SetOutline(6, activeColor);
  // Pads take consecutive ids in list order: from a startingMidiId of 36, the third pad gets 38.
  for (size_t i = 0; i < padViews.size(); ++i)
    padViews[i]->Init(inactiveColor, activePadSprite, inactivePadSprite, startingMidiId + static_cast<int>(i),
                      activeColor);
  if (side != PadGroupSide::Left && side != PadGroupSide::Right)
    throw host::InvalidOperation("Wrongly configured PadGroup");
  if (fxGroup) fxGroup->SetSiblingIndex(side == PadGroupSide::Left ? 0 : 1);
  // The subscription reports only later changes, so the first status is read here.
  RefreshGroupStatus();
}

void PadGroupController::RefreshGroupStatus() {
  SetGroupFxEnabled(_fxManager->IsGroupActiveForEffect(groupId, _fxManager->GetCurrentEffect()));
}

void PadGroupController::HandleFxGroupClick() {
  // Inverts the copy last drawn, then reads the result back from the manager, so the label shows
  // what it holds.
  _fxManager->SetGroupActiveForEffect(groupId, _fxManager->GetCurrentEffect(), !_groupFxOn);
  RefreshGroupStatus();
}

void PadGroupController::SetGroupFxEnabled(bool enabled) {
  const host::render::Color white{1, 1, 1, 1};
  if (fxBackground) fxBackground->SetColor(enabled ? fxOnBackground : fxOffBackground);
  if (fxStatus) {
    fxStatus->SetText(enabled ? "ON" : "OFF");
    fxStatus->SetColor(enabled ? white : inactiveColor);
  }
  if (fxStaticLabel) fxStaticLabel->SetColor(enabled ? white : inactiveColor);
  // The outline needs both the group's switch and the feature on. Each setter combines its
  // argument with the other's stored flag, so they can be called in either order.
  if (stroke) stroke->SetEnabled(enabled && _fxFeatureOn);
  _groupFxOn = enabled;
}

void PadGroupController::SetFxFeatureEnabled(bool enabled) {
  if (fxGroup) fxGroup->SetActive(enabled);
  _fxFeatureOn = enabled;
  if (stroke) stroke->SetEnabled(enabled && _groupFxOn);
}

void PadGroupController::SetPosition(float x, float y) { GetNode().Rect().SetAnchoredPosition({x, y}); }

host::Rect PadGroupController::GetCurrentSize() const { return GetNode().Rect().rect(); }

}  // namespace GorrinScripts::Fx
