#include "kits/dynamic-screens-kit/utils/DefaultLoaderController.h"

#include "host/core/Host.h"
#include "host/render/Fonts.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

#include <cmath>

namespace QUV::Kit::DynamicScreens {

void ShowGroup(host::ui::CanvasGroup* group, bool visible) {
  if (!group) return;
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(visible);
}

void DefaultLoaderController::OnCreate() {
  if (_cancelButton) _cancelSubscription = _cancelButton->OnClick().Subscribe([this] { _onCancelClicked.Raise(); });
  if (_retryButton) _retrySubscription = _retryButton->OnClick().Subscribe([this] { _onRetryClicked.Raise(); });
}

void DefaultLoaderController::SetVisibilityState(LoaderState loaderState, LoaderEvents::LoaderOrigin) {
  ShowGroup(_loaderGroup, loaderState != LoaderState::Hidden);
  ShowGroup(_spinnerGroup, loaderState == LoaderState::Loading);
  ShowGroup(_retryButtonGroup, loaderState == LoaderState::Retry);
  // The buttons' own switch, not their group's, so that they look pressable again as soon as they show.
  if (_retryButton) _retryButton->SetInteractable(loaderState == LoaderState::Retry);
}

void DefaultLoaderController::SetCancellable(bool cancellable) {
  ShowGroup(_cancelButtonGroup, cancellable);
  if (_cancelButton) _cancelButton->SetInteractable(cancellable);
}

void DefaultLoaderController::OnUpdate() {
  if (!_spinner || !_spinnerGroup || _spinnerGroup->alpha() <= 0 || !_loaderGroup || _loaderGroup->alpha() <= 0) return;
  constexpr float DegreesPerSecond = 300;
  auto& rect = _spinner->Rect();
  const auto step = static_cast<float>(host::Host::Current().Time().unscaledDeltaTime) * DegreesPerSecond;
  rect.SetRotation(std::fmod(rect.rotation() - step, 360.f));
}

namespace {

using host::render::Color;

host::Node& Layer(host::Node& parent, const char* name, host::Vec2 min, host::Vec2 max) {
  auto& node = parent.AddChild(name);
  node.Rect().SetAnchors(min, max);
  node.Rect().SetSizeDelta({0, 0});
  return node;
}

// A round button of `size` units holding one icon, centred on `at` (a fraction of the overlay).
host::ui::Button& IconButton(host::Node& parent, const char* name, const char* icon, host::Vec2 at, float size) {
  auto& node = Layer(parent, name, at, at);
  node.Rect().SetSizeDelta({size, size});
  auto& disc = node.AddComponent<host::ui::Image>();
  disc.SetColor(Color::Rgba8(150, 149, 255, 255));
  disc.SetRadius(size / 2);
  auto& button = node.AddComponent<host::ui::Button>();
  auto& glyph = Layer(node, "Icon", {0, 0}, {1, 1}).AddComponent<host::ui::Text>();
  auto style = glyph.style();
  style.family = std::string(host::render::fonts::Icons);
  style.size = size * 0.55f;
  style.align = host::render::TextAlign::Center;
  style.verticalAlign = host::render::VerticalAlign::Middle;
  glyph.SetStyle(style);
  glyph.SetColor(Color::Rgba8(11, 0, 36, 255));
  glyph.SetRaycastTarget(false);
  glyph.SetText(icon);
  return button;
}

}  // namespace

DefaultLoaderController& DefaultLoaderController::Build(host::Node& parent) {
  auto& root = Layer(parent, "Loader", {0, 0}, {1, 1});
  root.SetActive(false);
  auto& loader = root.AddComponent<DefaultLoaderController>();
  // The veil takes every touch meant for the page beneath while the loader shows.
  auto& veil = root.AddComponent<host::ui::Image>();
  veil.SetColor(Color::Rgba8(11, 0, 36, 230));
  loader._loaderGroup = &root.AddComponent<host::ui::CanvasGroup>();

  auto& spinner = Layer(root, "Spinner", {0.5f, 0.5f}, {0.5f, 0.5f});
  spinner.Rect().SetSizeDelta({160, 160});
  auto& ring = spinner.AddComponent<host::ui::Image>();
  ring.SetColor(Color::Rgba8(150, 149, 255, 255));
  ring.SetRadius(80);
  ring.SetHollow(14);
  ring.SetFilled(host::render::FillMethod::Radial360);
  ring.SetFillAmount(0.7f);
  ring.SetRaycastTarget(false);
  loader._spinnerGroup = &spinner.AddComponent<host::ui::CanvasGroup>();
  loader._spinner = &spinner;

  auto& retry = IconButton(root, "RetryButton", "refresh", {0.5f, 0.5f}, 180);
  loader._retryButton = &retry;
  loader._retryButtonGroup = &retry.GetNode().AddComponent<host::ui::CanvasGroup>();
  auto& cancel = IconButton(root, "CancelButton", "close", {0.88f, 0.94f}, 110);
  loader._cancelButton = &cancel;
  loader._cancelButtonGroup = &cancel.GetNode().AddComponent<host::ui::CanvasGroup>();

  loader.SetVisibilityState(LoaderState::Hidden, LoaderEvents::LoaderOrigin::PCHandleSynchroEnd);
  loader.SetCancellable(true);
  root.SetActive(true);
  return loader;
}

}  // namespace QUV::Kit::DynamicScreens
