/*
 * Sizes the grid's cells to fit its rectangle, on creation and on every size change, and colours
 * each cell from a list of states.
 */
#include "app/lessons/screens/PadPreviewView.h"

#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"

#include <algorithm>
#include <string>

namespace GorrinScripts::Lessons::ListScreen {

void PadPreviewView::OnCreate() {
  _gridLayoutGroup = GetNode().GetComponent<host::ui::GridLayoutGroup>();
  OnRectChanged();
}

// The cells stay square and the grid keeps its four rows and three columns whatever the row's size.
void PadPreviewView::OnRectChanged() {
  // A size change can arrive before OnCreate has found the grid.
  if (!_gridLayoutGroup) return;
  const host::Rect r = GetNode().Rect().rect();
  // At 300 by 320 with spacing 5, the side is min(80 - 10, 100 - 10) = 70. The 0 stops a tiny row
  // from giving a negative size.
  const float side = std::max(0.f, std::min(r.height * 0.25f - 2 * _spacing.y, r.width / NbCols - 2 * _spacing.x));
  _gridLayoutGroup->SetCellSize({side, side});
}

void PadPreviewView::SetPadPreview(const std::vector<PadPreviewState>& padStates, bool) {
  // Checked before any cell is coloured, so a wrong count leaves the picture unchanged.
  if (padStates.size() != Pads.size())
    throw host::ArgumentError("Number elements in the list is not the same as UI elements. PadStates : " +
                              std::to_string(padStates.size()));
  for (size_t i = 0; i < Pads.size(); ++i)
    Pads[i]->SetColor(padStates[i] == PadPreviewState::Enable ? _colorActive : _colorInactive);
}

}  // namespace GorrinScripts::Lessons::ListScreen
