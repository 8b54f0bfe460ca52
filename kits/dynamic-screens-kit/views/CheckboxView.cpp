#include "kits/dynamic-screens-kit/views/CheckboxView.h"

#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Toggle.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/utils/AssetsHelper.h"

namespace QUV::Kit::DynamicScreens {

bool CheckboxView::SpecializedSetup(const AssetsGraph*) {
  if (!Description.typeParameters.action) {
    host::log::Error("Checkbox {} has no \"action\"", Description.id);
    return false;
  }
  type = Type::gdpr;
  ApplyAspectRatio(AspectRatio::FitInside);
  ApplyCornerRadius(Description);
  SetBackgroundColor(host::render::colors::White.WithAlpha(GetBackgroundColor().a));

  _toggle = GetNode().GetComponent<host::ui::Toggle>();
  if (!_toggle) _toggle = &GetNode().AddComponent<host::ui::Toggle>();
  _changed = _toggle->OnValueChanged().Subscribe([this](bool on) { OnValueChanged(on); });

  // The configured picture alone may look the same either way; a mark over it tells ticked from not.
  auto& markNode = GetNode().AddChild("Check mark");
  markNode.Rect().SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  markNode.Rect().SetSizeDelta({0, 0});
  _mark = &markNode.AddComponent<host::ui::Image>();
  _mark->SetColor({0.1f, 0.55f, 0.35f, 1});
  _mark->SetRadius(4);
  _mark->SetRaycastTarget(false);

  auto* downloader = ReferencesGraph->TextureDownloader();
  const auto& device = ReferencesGraph->DeviceManager();
  auto alive = AliveToken();
  bool found = false;
  for (bool on : {false, true}) {
    const auto url = AssetsHelper::ReadAssetUrl(Description, device);
    if (!url) continue;
    found = true;
    if (!downloader) continue;
    downloader->DownloadTexture(
        *url,
        [this, alive, on](const Sprite& sprite) {
          if (!*alive) return;
          (on ? _spriteOn : _spriteOff) = sprite;
          if (!on) ShowState(GetValue());
        },
        [](const BaseKit::Network::RequestError&) {});
  }
  ShowState(GetValue());
  return found;
}

bool CheckboxView::GetValue() const { return _toggle && _toggle->isOn(); }

void CheckboxView::OnValueChanged(bool newValue) { ShowState(newValue); }

void CheckboxView::ShowState(bool on) {
  if (auto* background = Background()) {
    const Sprite& picture = on ? _spriteOn : _spriteOff;
    if (picture) background->SetSprite(picture);
  }
  if (_mark) _mark->GetNode().SetActive(on);
}

}  // namespace QUV::Kit::DynamicScreens
