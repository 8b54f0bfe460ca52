/*
 * Moves the auto-play button on tablets, if there is one, and builds the presenter with this
 * screen as its view. The presenter copies featureDiscoveryManager in OnCreate, so a pointer set
 * later does not reach it.
 */
#include "app/shell/coachmarks/PadTutorialScreen.h"

#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"

namespace TreskScripts::Tutorial {

void PadTutorialScreen::OnCreate() {
  if (Screen::ScreenBehaviour::IsTablet() && _autoPlayTransform)
    _autoPlayTransform->SetAnchoredPosition({TabletAutoPlayX, TabletAutoPlayY});
  _padTutorialPresenter = std::make_unique<PadTutorialPresenter>(this, featureDiscoveryManager);
}

void PadTutorialScreen::HideStartLessonButton() {
  if (_startLessonGroup) _startLessonGroup->SetActive(false);
}

void PadTutorialScreen::OnAutoModeClicked() {}

}  // namespace TreskScripts::Tutorial
