#pragma once
// A safe-area panel whose edges follow the safe area only where switched on (a screen that lets its header run
// under the notch turns the top off). A switched-off edge sits at offset 0. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "host/ui/Canvas.h"

namespace TreskScripts::Utils {

class AsymmetricSafeArea : public host::Component {
 public:
  void SetCanvasScaler(host::ui::CanvasScaler* scaler) { _canvasScaler = scaler; }
  bool TopEnabled() const { return _top; }
  bool BottomEnabled() const { return _bottom; }
  bool LeftEnabled() const { return _left; }
  bool RightEnabled() const { return _right; }
  // Each setter updates the margins only when the switch actually changes.
  void SetTopEnabled(bool on) { Switch(_top, on); }
  void SetBottomEnabled(bool on) { Switch(_bottom, on); }
  void SetLeftEnabled(bool on) { Switch(_left, on); }
  void SetRightEnabled(bool on) { Switch(_right, on); }
  void UpdateMargins();

 protected:
  void OnEnable() override { UpdateMargins(); }
  void OnRectChanged() override { UpdateMargins(); }

 private:
  void Switch(bool& edge, bool on);

  host::Ref<host::ui::CanvasScaler> _canvasScaler;
  bool _top = true, _bottom = true, _left = true, _right = true;
  bool _isUpdatingMargins = false;
};

}  // namespace TreskScripts::Utils
