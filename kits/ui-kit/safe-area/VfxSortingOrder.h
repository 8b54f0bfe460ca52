#pragma once
// Sets the drawing order of an effect when it is authored; nothing calls it while the application runs. The
// canvas it orders is the one on its own node unless another is given. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "host/ui/Canvas.h"

namespace QUV::Kit::UiKit::SafeArea {

class VfxSortingOrder : public host::Component {
 public:
  void SetSortingOrder(int order) { _sortingOrder = order; }
  host::ui::Canvas* renderer() const { return _renderer.Get(); }
  // The authoring tool's validation step.
  void OnValidate();

 private:
  int _sortingOrder = 0;
  host::Ref<host::ui::Canvas> _renderer;
};

}  // namespace QUV::Kit::UiKit::SafeArea
