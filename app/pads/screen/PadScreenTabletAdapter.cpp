/*
 * On a tablet, zeroes the deck container's left and right offsets at creation, keeping the
 * vertical ones; a set `tablet` value overrides the screen class.
 */
#include "app/pads/screen/PadScreenTabletAdapter.h"

#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"

namespace TreskScripts::Pad {

bool PadScreenTabletAdapter::IsTablet() { return Screen::ScreenBehaviour::IsTablet(); }

void PadScreenTabletAdapter::OnCreate() {
  if (!gridContainer || !tablet.value_or(IsTablet())) return;
  auto& rect = gridContainer->Rect();
  rect.SetOffsetMin({0, rect.offsetMin().y});
  rect.SetOffsetMax({0, rect.offsetMax().y});
}

}  // namespace TreskScripts::Pad
