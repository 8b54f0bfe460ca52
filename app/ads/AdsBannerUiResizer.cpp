#include "app/ads/AdsBannerUiResizer.h"

#include "app/shell/ApplicationGraph.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"

namespace TreskScripts::Ads {

using ApplicationPackage::ApplicationGraph;
using QUV::Kit::BaseKit::ScreenRatio;

void AdsBannerUiResizer::OnCreate() {
  if (_drawBannerBackground) QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_bannerBackgroundContainer);
}

void AdsBannerUiResizer::OnStart() {
  // A screen shown without the application around it (a test, a bench) has no banner to make room for.
  if (!ApplicationGraph::Exists()) return;
  _adsManager = ApplicationGraph::GetAdsManager();
  _deviceManager = ApplicationGraph::GetDeviceManager();
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("AdsBannerUiResizer", _adsManager, _deviceManager);
  _bannerHeight = _deviceManager->GetScreenRatio() == ScreenRatio::ratio_4_3 ? _bannerHeight4_3 : _bannerHeightBase;
  _bannerStateChanged = _adsManager->OnBannerDisplayStateChanged().Subscribe(
      host::Guard(this, [this](bool) { SynchronizeState(PlaceHeld()); }));
  SynchronizeState(PlaceHeld());
}

// A wish made before the ads are ready, or held back by a flow, raises no display event; it is seen here, on the
// frame it is made.
void AdsBannerUiResizer::OnUpdate() {
  if (_adsManager && PlaceHeld() != _held) SynchronizeState(!_held);
}

// The place is kept from the request on, not from the banner's arrival, and through a flow that hides the banner
// for a while, so that what the screen lays out around it does not move when the banner comes.
bool AdsBannerUiResizer::PlaceHeld() {
  return _keepPlace || _adsManager->IsBannerDisplayed() || _adsManager->IsBannerWanted();
}

void AdsBannerUiResizer::OnDestroy() { _bannerStateChanged.Reset(); }

void AdsBannerUiResizer::SynchronizeState(bool visible) {
  _held = visible;
  if (!visible) {
    Resize(0);
    if (_bannerBackground) _bannerBackground->SetActive(false);
    return;
  }
  Resize(_bannerHeight);
  if (_drawBannerBackground) ShowBackground();
}

void AdsBannerUiResizer::Resize(float height) {
  if (auto* container = GetNode().GetComponent<QUV::Kit::UiKit::SafeArea::SafeAreaContainer>())
    container->SetExtraMarginBottom(height);
}

// The strip hangs from the container's top edge over its full width; it is made once and kept.
void AdsBannerUiResizer::ShowBackground() {
  if (_bannerBackground) {
    _bannerBackground->SetActive(true);
    return;
  }
  host::Node& strip = _bannerBackgroundContainer->AddChild("BannerBackground");
  auto& rect = strip.Rect();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, _bannerHeight});
  rect.SetLocalScale({1, 1});
  host::Node& picture = strip.AddChild("BannerImage");
  picture.Rect().SetAnchors({0, 0}, {1, 1});
  picture.Rect().Stretch(0, StripImageMargin, 0, StripImageMargin);
  auto& image = picture.AddComponent<host::ui::Image>();
  image.SetSprite(_bannerBackgroundSprite);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  _bannerBackground = host::Ref<host::Node>(&strip);
  strip.SetActive(true);
}

host::Node& BannerSafeArea(host::Node& parent, std::string name) {
  host::Node& panel = parent.AddChild(std::move(name));
  panel.Rect().SetAnchors({0, 0}, {1, 1});
  panel.Rect().Stretch();
  host::ui::CanvasScaler* scaler = nullptr;
  for (host::Node* n = &parent; n && !scaler; n = n->Parent()) scaler = n->GetComponent<host::ui::CanvasScaler>();
  panel.AddComponent<QUV::Kit::UiKit::SafeArea::SafeAreaContainer>().SetCanvasScaler(scaler);
  panel.AddComponent<AdsBannerUiResizer>();
  return panel;
}

}  // namespace TreskScripts::Ads
