#include "app/shell/widgets/LayoutWidgets.h"

#include "app/shell/ApplicationGraph.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "kits/base-kit/devices/DeviceManager.h"

namespace TreskScripts::Utils {

void ForceRecomputeSize::ForceRebuildLayout() { host::ui::RebuildLayoutNow(GetNode()); }

void ForceRecomputeSize::ForceRebuildNextFrame() { StartRoutine(RebuildNextFrame(this), "ForceRebuildNextFrame"); }

host::Routine ForceRecomputeSize::RebuildNextFrame(ForceRecomputeSize* self) {
  co_await host::NextFrame();
  self->ForceRebuildLayout();
}

void TabletCanvasResizer::OnCreate() {
  if (_targets.empty()) return;
  auto* devices = ApplicationPackage::ApplicationGraph::Exists()
                      ? ApplicationPackage::ApplicationGraph::GetDeviceManager()
                      : nullptr;
  if (!devices || devices->GetScreenRatio() != QUV::Kit::BaseKit::ScreenRatio::ratio_4_3) return;
  for (auto* scaler : _targets)
    if (scaler) scaler->SetReferenceResolution(TabletUtils::CanvasResolutionReference);
}

}  // namespace TreskScripts::Utils
