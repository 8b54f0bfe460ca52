#pragma once
// The pad screen on a 4:3 screen: the decks keep the width at which their pads' height still fits, centred, so
// the pads never press against the bars and the group switches of effects mode find room at the sides.
// Main thread.
#include "host/scene/Component.h"

#include <optional>

namespace TreskScripts::Pad {

class PadScreenTabletAdapter final : public host::Component {
 public:
  // Width given up on each side of the decks on a tablet's canvas.
  static constexpr float DeckSideInset = 450;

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
