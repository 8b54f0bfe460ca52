#include "kits/dynamic-screens-kit/views/ImageView.h"

#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"

namespace QUV::Kit::DynamicScreens {

bool ImageView::SpecializedSetup(const AssetsGraph*) {
  ApplyCornerRadius(Description);
  const bool loading = ApplyBackgroundAsset(Description);
  // A picture from the remote-image cache arrives inside the call above.
  if (!loading || (Background() && Background()->sprite()))
    ApplyBackgroundColor();
  else
    SetBackgroundColor({0, 0, 0, 0});
  return true;
}

void ImageView::AddAspectFitter() {
  host::Node& target = Background() ? Background()->GetNode() : GetNode();
  AspectFitter = &target.AddComponent<host::ui::AspectRatioFitter>();
}

void ImageView::ApplyDownloadedBackground(Sprite sprite) {
  UiElement::ApplyDownloadedBackground(std::move(sprite));
  ApplyBackgroundColor();
}

void ImageView::HandleFailedBackgroundDownload(const BaseKit::Network::RequestError&) {
  SetBackgroundColor({0, 0, 0, 0});
}

void ImageView::ApplyBackgroundColor() {
  const auto alpha = static_cast<float>(Description.viewParameters.alpha);
  const auto& tint = Description.typeParameters.tintColor;
  if (auto color = tint ? ParseHtmlColor(*tint) : std::nullopt)
    SetBackgroundColor(color->WithAlpha(color->a * alpha));
  else
    SetBackgroundColor(host::render::colors::White.WithAlpha(alpha));
}

}  // namespace QUV::Kit::DynamicScreens
