#pragma once
// The bubble of a coach mark: a translated text on a rounded card, with an arrow pointing at the button it
// explains. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <string>

namespace host {
class Node;
}
namespace host::ui {
class Text;
class Image;
}  // namespace host::ui

namespace TreskScripts::Tutorial {

// "Top" puts the bubble above the button, "Bottom" below it, RightTop to its right.
enum class TutorialTipAlignment {
  TopLeft = 0,
  TopRight = 1,
  TopMiddle = 2,
  BottomLeft = 3,
  BottomRight = 4,
  RightTop = 5,
  BottomMiddle = 6
};

class ToolTipBehaviour final : public host::Component {
 public:
  static constexpr float DefaultDistance = 50;

  // The bubble's pivot for an alignment; host::ArgumentError "unknown Alignment <value>" for any other.
  static host::Vec2 PivotOf(TutorialTipAlignment alignment);

  void SetText(const std::string& text);
  void DisplayArrow(bool state);
  // Makes the bubble a child of the button's copy and places it and its arrow by the alignment. An alignment
  // outside the seven raises std::out_of_range naming "alignment".
  void PlaceToolTip(host::Node& copy, TutorialTipAlignment alignment, bool displayArrow, float distanceFromButton);

  // Set by the template; text and arrow are required.
  host::ui::Text* _text = nullptr;
  host::Node* _arrow = nullptr;
  host::ui::Image* _mpImage = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace TreskScripts::Tutorial
