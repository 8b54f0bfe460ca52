/*
 * On each position update, measures the cells along the scroll axis, tests them against the window
 * and tells each item whether its content shows.
 */
#include "app/shell/widgets/ScrollListVisibilityHandler.h"

#include "host/scene/RectTransform.h"
#include "kits/base-kit/utils/Precondition.h"

#include <cmath>
#include <stdexcept>

namespace TreskScripts::Utils {

ScrollListVisibilityHandler::ScrollListVisibilityHandler(const Items* itemsToManage, float visibleAreaSize,
                                                         ScrollDirection scrollDirection)
    : _itemsToManage(itemsToManage), _visibleAreaSize(visibleAreaSize), _scrollDirection(scrollDirection) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(itemsToManage);
}

bool ScrollListVisibilityHandler::IsVisible(float p, float size, float q, float s) {
  const float end = p + size;
  // For a window from 100 to 300, a cell at 50 with length 100 ends at 150 and shows. The
  // comparison is strict, so a cell from 0 to 100 that only touches the window stays hidden.
  const bool farEdgeInside = p < q + s && q + s < end;
  const bool nearEdgeInside = p < q && q < end;
  // With both edges outside, a cell can still fill the window from side to side.
  const bool coversWindow = q <= p && q + s >= end && s > 0;
  return farEdgeInside || nearEdgeInside || coversWindow;
}

void ScrollListVisibilityHandler::ContainerPositionUpdate(float newContainerPosition) {
  for (const auto& [item, rect] : *_itemsToManage) {
    float q = 0, s = 0;
    switch (_scrollDirection) {
      case ScrollDirection::Vertical:
        // Drops the sign so that a cell anchored at -350 has its near edge at 350, measured like
        // the scrolled distance.
        q = std::abs(rect->anchoredPosition().y);
        s = rect->rect().height;
        break;
      case ScrollDirection::Horizontal:
        q = std::abs(rect->anchoredPosition().x);
        s = rect->rect().width;
        break;
      default:
        throw std::out_of_range("scrollDirection");
    }
    item->SetContentVisibility(IsVisible(newContainerPosition, _visibleAreaSize, q, s));
  }
}

}  // namespace TreskScripts::Utils
