#include "app/shell/coachmarks/PadTutorialScreen.h"

#include "app/shell/ApplicationGraph.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "kits/base-kit/devices/DeviceManager.h"

namespace TreskScripts::Tutorial {
namespace {

bool IsTablet() {
  using ApplicationPackage::ApplicationGraph;
  auto* devices = ApplicationGraph::Exists() ? ApplicationGraph::GetDeviceManager() : nullptr;
  return devices && devices->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
}

}  // namespace

void PadTutorialScreen::OnCreate() {
  if (IsTablet() && _autoPlayTransform) _autoPlayTransform->SetAnchoredPosition({TabletAutoPlayX, TabletAutoPlayY});
  _padTutorialPresenter = std::make_unique<PadTutorialPresenter>(this, featureDiscoveryManager);
}

void PadTutorialScreen::HideStartLessonButton() {
  if (_startLessonGroup) _startLessonGroup->SetActive(false);
}

void PadTutorialScreen::OnAutoModeClicked() {}

}  // namespace TreskScripts::Tutorial
