#include "kits/ui-kit/safe-area/SafeAreaContainer.h"

#include "host/core/Host.h"
#include "host/scene/RectTransform.h"

namespace QUV::Kit::UiKit::SafeArea {

namespace {

bool Differs(host::Vec2 a, host::Vec2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy >= 1e-10f;
}

}  // namespace

SafeInsets CurrentSafeInsets(const host::ui::CanvasScaler* scaler) {
  const host::ScreenInfo& s = host::Host::Current().Screen();
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  if (w <= 0 || h <= 0) return {};
  // Without a scaler canvas units are window pixels.
  host::Vec2 reference = scaler ? scaler->referenceResolution() : host::Vec2{w, h};
  float kx = reference.x / w, ky = reference.y / h;
  // The host gives the safe area y downwards; its bottom edge is what lies above the window's bottom.
  float xMin = static_cast<float>(s.safeX), xMax = static_cast<float>(s.safeX + s.safeWidth);
  float yMin = h - static_cast<float>(s.safeY + s.safeHeight), yMax = h - static_cast<float>(s.safeY);
  return {xMin * kx, yMin * ky, (w - xMax) * kx, (h - yMax) * ky};
}

void WriteOffsets(host::RectTransform& rect, host::Vec2 lowerLeft, host::Vec2 upperRight) {
  if (Differs(rect.offsetMax(), upperRight)) rect.SetOffsetMax(upperRight);
  if (Differs(rect.offsetMin(), lowerLeft)) rect.SetOffsetMin(lowerLeft);
}

void SafeAreaContainer::OnEnable() {
  _screenChanged = host::Host::Current().ScreenChanged().Subscribe(
      host::Guard(this, [this](const host::ScreenInfo&) { UpdateMargins(); }));
  UpdateMargins();
}

void SafeAreaContainer::SetExtraMarginLeft(float extraMarginLeft) {
  _extraMarginLeft = extraMarginLeft;
  UpdateMargins();
}

void SafeAreaContainer::SetExtraMarginTop(float extraMarginTop) {
  _extraMarginTop = extraMarginTop;
  UpdateMargins();
}

void SafeAreaContainer::SetExtraMarginRight(float extraMarginRight) {
  _extraMarginRight = extraMarginRight;
  UpdateMargins();
}

void SafeAreaContainer::SetExtraMarginBottom(float extraMarginBottom) {
  _extraMarginBottom = extraMarginBottom;
  UpdateMargins();
}

void SafeAreaContainer::UpdateMargins() {
  // Writing the offsets resizes the rectangle, whose report must not start a second update.
  if (_isUpdatingMargins) return;
  _isUpdatingMargins = true;
  SafeInsets in = CurrentSafeInsets(_canvasScaler.Get());
  WriteOffsets(Rect(), {in.left + _extraMarginLeft, in.bottom + _extraMarginBottom},
               {-(in.right + _extraMarginRight), -(in.top + _extraMarginTop)});
  _isUpdatingMargins = false;
}

}  // namespace QUV::Kit::UiKit::SafeArea
