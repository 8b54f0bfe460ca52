#pragma once
// Culls the cells of a static list: after each scroll, cells that show any part of themselves inside the
// visible window keep their content, the others hide it. Main thread.
#include "app/shell/widgets/VisibilityManageableItem.h"

#include <map>

namespace host {
class RectTransform;
}

namespace TreskScripts::Utils {

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

class ScrollListVisibilityHandler {
 public:
  using Items = std::map<Catalogue::VisibilityManageableItem*, host::RectTransform*>;

  // A null map raises PreconditionError. The map and its rectangles must outlive the handler.
  ScrollListVisibilityHandler(const Items* itemsToManage, float visibleAreaSize, ScrollDirection scrollDirection);

  // `newContainerPosition` is the scrolled distance along the axis: the window is [p, p + visibleAreaSize].
  // An argument-out-of-range error for a direction outside the two.
  void ContainerPositionUpdate(float newContainerPosition);

  // Whether a cell whose near edge is at `q` and which is `s` long shows in the window [p, p + size]. A cell
  // longer than the window that covers all of it shows too.
  static bool IsVisible(float p, float size, float q, float s);

 private:
  const Items* _itemsToManage;
  float _visibleAreaSize;
  ScrollDirection _scrollDirection;
};

}  // namespace TreskScripts::Utils
