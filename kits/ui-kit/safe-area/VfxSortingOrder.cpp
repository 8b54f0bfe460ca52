#include "kits/ui-kit/safe-area/VfxSortingOrder.h"

#include "host/scene/Node.h"

namespace QUV::Kit::UiKit::SafeArea {

void VfxSortingOrder::OnValidate() {
  if (!_renderer) _renderer = GetNode().GetComponent<host::ui::Canvas>();
  if (auto* canvas = _renderer.Get()) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(_sortingOrder);
  }
}

}  // namespace QUV::Kit::UiKit::SafeArea
