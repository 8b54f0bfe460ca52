#pragma once
// The pad screen on a 4:3 screen: each deck takes the whole width of the tablet's canvas, as on a phone, so its
// pads grow until the height between the bars limits them, and effects mode's group switches find room at the
// sides of the shrunk grid. Main thread.
#include "host/scene/Component.h"

#include <optional>

namespace TreskScripts::Pad {

class PadScreenTabletAdapter final : public host::Component {
 public:
  // True on screens of the 4:3 class; other screens choose their tablet layouts by it too.
  static bool IsTablet();

  // Set by the template: the rectangle that holds both decks, and whether the screen is a tablet's (none:
  // `IsTablet()`).
  host::Node* gridContainer = nullptr;
  std::optional<bool> tablet;

 protected:
  void OnCreate() override;
};

}  // namespace TreskScripts::Pad
