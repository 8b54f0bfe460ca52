#pragma once
// Panels that keep their children inside the screen's safe area (notches, rounded corners, gesture bars). Each
// assumes its rectangle is stretched over its parent and writes its offsets in canvas units, each axis scaled on
// its own by the scaler's reference resolution. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"
#include "host/ui/Canvas.h"

namespace QUV::Kit::UiKit::SafeArea {

// Insets all four edges, plus a margin per edge that other code reserves at run time (a banner at the bottom).
class SafeAreaContainer : public host::Component {
 public:
  void SetCanvasScaler(host::ui::CanvasScaler* scaler) { _canvasScaler = scaler; }
  void SetExtraMarginLeft(float extraMarginLeft);
  void SetExtraMarginTop(float extraMarginTop);
  void SetExtraMarginRight(float extraMarginRight);
  void SetExtraMarginBottom(float extraMarginBottom);
  void UpdateMargins();

 protected:
  void OnEnable() override;
  void OnDisable() override { _screenChanged.Reset(); }
  void OnRectChanged() override { UpdateMargins(); }

 private:
  host::Subscription _screenChanged;  // a rotation moves the notch without resizing the window
  host::Ref<host::ui::CanvasScaler> _canvasScaler;
  bool _isUpdatingMargins = false;
  float _extraMarginLeft = 0, _extraMarginTop = 0, _extraMarginRight = 0, _extraMarginBottom = 0;
};

// The safe-area insets of the current screen in canvas units: how far each edge lies inside the window.
struct SafeInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};
SafeInsets CurrentSafeInsets(const host::ui::CanvasScaler* scaler);

// Writes the offsets unless they are already there, so an unchanged update never dirties the rectangle.
void WriteOffsets(host::RectTransform& rect, host::Vec2 lowerLeft, host::Vec2 upperRight);

}  // namespace QUV::Kit::UiKit::SafeArea
