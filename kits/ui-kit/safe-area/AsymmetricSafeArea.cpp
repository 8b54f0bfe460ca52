#include "kits/ui-kit/safe-area/AsymmetricSafeArea.h"

#include "kits/ui-kit/safe-area/SafeAreaContainer.h"

namespace TreskScripts::Utils {

using QUV::Kit::UiKit::SafeArea::CurrentSafeInsets;
using QUV::Kit::UiKit::SafeArea::WriteOffsets;

void AsymmetricSafeArea::Switch(bool& edge, bool on) {
  if (edge == on) return;
  edge = on;
  UpdateMargins();
}

void AsymmetricSafeArea::UpdateMargins() {
  if (_isUpdatingMargins) return;
  _isUpdatingMargins = true;
  auto in = CurrentSafeInsets(_canvasScaler.Get());
  WriteOffsets(Rect(), {_left ? in.left : 0.f, _bottom ? in.bottom : 0.f},
               {_right ? -in.right : 0.f, _top ? -in.top : 0.f});
  _isUpdatingMargins = false;
}

}  // namespace TreskScripts::Utils
