/*
 * Places a coach mark's bubble and arrow around the copy of a button. The Placements table holds
 * one row per alignment, and both PlaceToolTip and PivotOf read it, so a new alignment needs a row
 * there. The two lookups differ on an unknown value: PlacementOf throws std::out_of_range, PivotOf
 * throws host::ArgumentError.
 */
#include "app/shell/coachmarks/ToolTipBehaviour.h"

#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "kits/base-kit/utils/Precondition.h"

#include <stdexcept>

namespace TreskScripts::Tutorial {
namespace {

// Where the bubble sits against the centre of the copied button, and where its arrow goes. The bubble's
// offset is given by a function of the button's size and the distance.
struct Placement {
  TutorialTipAlignment alignment;
  host::Vec2 pivot;
  // Receives the button's width and height as x and y, and returns where the bubble's pivot goes,
  // measured from the copy's centre. For TopMiddle, a button 120 by 80 and a distance of 50 give
  // {0, 130}. RightTop ignores the distance.
  host::Vec2 (*position)(host::Vec2 button, float distance);
  // The point of the arrow's parent, as a fraction of its size, from which arrowPosition counts:
  // {0, 0} with {106, 0} means 106 units right of the lower left corner.
  host::Vec2 arrowAnchor;
  host::Vec2 arrowPosition;
};

constexpr Placement Placements[] = {
    {TutorialTipAlignment::TopLeft,
     {0, 0},
     [](host::Vec2 b, float d) { return host::Vec2{0, b.y + d}; },
     {0, 0},
     {106, 0}},
    {TutorialTipAlignment::TopRight,
     {1, 0},
     [](host::Vec2 b, float d) { return host::Vec2{0, b.y + d}; },
     {1, 0},
     {-100, 0}},
    {TutorialTipAlignment::TopMiddle,
     {0.5f, 0},
     [](host::Vec2 b, float d) { return host::Vec2{0, b.y + d}; },
     {0.5f, 0},
     {0, 0}},
    {TutorialTipAlignment::BottomLeft,
     {0, 1},
     [](host::Vec2 b, float d) { return host::Vec2{0, -(b.y + d)}; },
     {0, 1},
     {106, 0}},
    {TutorialTipAlignment::BottomRight,
     {1, 1},
     [](host::Vec2 b, float d) { return host::Vec2{0, -(b.y + d)}; },
     {1, 1},
     {-100, 0}},
    {TutorialTipAlignment::RightTop,
     {0, 0.5f},
     [](host::Vec2 b, float) { return host::Vec2{b.x + 90, -25}; },
     {0, 0.6f},
     {0, 0}},
    {TutorialTipAlignment::BottomMiddle,
     {0.5f, 0},
     [](host::Vec2 b, float d) { return host::Vec2{0, -(b.y + d)}; },
     {0.5f, 1},
     {0, 0}},
};

const Placement& PlacementOf(TutorialTipAlignment alignment) {
  for (const auto& p : Placements)
    if (p.alignment == alignment) return p;
  throw std::out_of_range("alignment");
}

}  // namespace

host::Vec2 ToolTipBehaviour::PivotOf(TutorialTipAlignment alignment) {
  for (const auto& p : Placements)
    if (p.alignment == alignment) return p.pivot;
  throw host::ArgumentError("unknown Alignment " + std::to_string(static_cast<int>(alignment)));
}

void ToolTipBehaviour::OnCreate() {
  // Raises at creation when the template left out the text or the arrow, since the methods below
  // use both unchecked.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("ToolTipBehaviour", _text, _arrow);
}

void ToolTipBehaviour::SetText(const std::string& text) { _text->SetText(text); }

void ToolTipBehaviour::DisplayArrow(bool state) { _arrow->SetActive(state); }

void ToolTipBehaviour::PlaceToolTip(host::Node& copy, TutorialTipAlignment alignment, bool displayArrow,
                                    float distanceFromButton) {
  // Looked up before anything changes, so an unknown alignment throws while the bubble still has
  // its old parent and place.
  const Placement& placement = PlacementOf(alignment);
  host::Node& bubble = GetNode();
  // The parent comes first because the scale, anchors and position set below are relative to it.
  bubble.SetParent(copy);
  host::RectTransform& rect = bubble.Rect();
  rect.SetLocalScale({1, 1});
  // Both anchors sit at the copy's centre, which the table's offsets assume.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot(PivotOf(alignment));
  host::Rect button = copy.Rect().rect();
  rect.SetAnchoredPosition(placement.position({button.width, button.height}, distanceFromButton));
  DisplayArrow(displayArrow);
  // A hidden arrow keeps its previous anchors and position.
  if (displayArrow) {
    _arrow->Rect().SetAnchors(placement.arrowAnchor, placement.arrowAnchor);
    _arrow->Rect().SetAnchoredPosition(placement.arrowPosition);
  }
  // The card's height follows the text it now holds.
  host::ui::RebuildLayoutNow(bubble);
}

}  // namespace TreskScripts::Tutorial
