/*
 * Rebuilds a node's layout at once or from a coroutine one frame later, and separately gives
 * listed canvas scalers the tablet reference resolution at creation.
 */
#include "app/shell/widgets/LayoutWidgets.h"

#include "app/shell/screens/ScreenBehaviour.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"

namespace TreskScripts::Utils {

void ForceRecomputeSize::ForceRebuildLayout() { host::ui::RebuildLayoutNow(GetNode()); }

void ForceRecomputeSize::ForceRebuildNextFrame() { StartRoutine(RebuildNextFrame(this), "ForceRebuildNextFrame"); }

host::Routine ForceRecomputeSize::RebuildNextFrame(ForceRecomputeSize* self) {
  co_await host::NextFrame();
  self->ForceRebuildLayout();
}

void TabletCanvasResizer::OnCreate() {
  // Off tablets the scalers keep the resolution they already have.
  if (_targets.empty() || !Screen::ScreenBehaviour::IsTablet()) return;
  for (auto* scaler : _targets)
    if (scaler) scaler->SetReferenceResolution(TabletUtils::CanvasResolutionReference);
}

}  // namespace TreskScripts::Utils
