#pragma once
// Template components that adjust layout: one rebuilds its rectangle's layout on demand, the other switches
// canvases to the tablet reference on 4:3 screens. Main thread.
#include "host/core/Routine.h"
#include "host/scene/Component.h"

#include <vector>

namespace host::ui {
class CanvasScaler;
}

namespace TreskScripts::Utils {

class ForceRecomputeSize final : public host::Component {
 public:
  // Lays out its own rectangle and everything under it, now.
  void ForceRebuildLayout();
  // The same, one frame later, once this frame's sizes have settled.
  void ForceRebuildNextFrame();

 private:
  static host::Routine RebuildNextFrame(ForceRecomputeSize* self);
};

class TabletCanvasResizer final : public host::Component {
 public:
  std::vector<host::ui::CanvasScaler*> _targets;

 protected:
  void OnCreate() override;
};

}  // namespace TreskScripts::Utils
