/*
 * Builds the launch screen's node tree in code: the product name above a ring-shaped loader. Each
 * animated part is handed to LoaderAnimator by pointer, and the loader is handed to
 * AppLoadingScreen, whose OnCreate rejects a missing scaler, loader or local content. A part that
 * is renamed or rebuilt must therefore keep its pointer assignment.
 */
#include "app/root/loading/AppLoadingTemplate.h"

#include "app/root/loading/AppLoadingScreen.h"
#include "app/root/loading/LoaderAnimator.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace GorrinScripts::Launch {

namespace {

constexpr float RingSize = 260;
constexpr float RingWidth = 18;

// Makes a circle by setting the corner radius to half the size. It also resets the node's anchors
// to the centre, so a caller wanting others must set them afterwards.
host::ui::Image& Disc(host::Node& node, float size, host::render::Color color) {
  node.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.Rect().SetSizeDelta({size, size});
  auto& image = node.AddComponent<host::ui::Image>();
  image.SetColor(color);
  image.SetRadius(size / 2);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

host::NodePtr AppLoadingTemplate(LocalContent::LocalContentAsset localContent) {
  auto [root, screen] = theme::Screen<AppLoadingScreen>("AppLoadingScreen", theme::Layer::Screen);
  screen.canvasScaler = root->GetComponent<host::ui::CanvasScaler>();
  screen.localContentAsset = std::move(localContent);

  host::Node& name = root->AddChild("ProductName");
  name.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
  name.Rect().SetAnchoredPosition({0, 260});
  name.Rect().SetSizeDelta({0, 160});
  auto& title = theme::Title(name, "Rondix");
  title.GetNode().Rect().Stretch();
  title.SetAlignment(host::render::TextAlign::Center);

  host::Node& loaderNode = root->AddChild("Loader");
  loaderNode.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  loaderNode.Rect().SetAnchoredPosition({0, -120});
  loaderNode.Rect().SetSizeDelta({RingSize, RingSize});
  auto& loader = loaderNode.AddComponent<LoaderAnimator>();

  // The track under the ring, always whole.
  auto& track = Disc(loaderNode.AddChild("Track"), RingSize, theme::colors::Edge);
  track.SetHollow(RingWidth);

  auto& ring = Disc(loaderNode.AddChild("Ring"), RingSize, theme::colors::Quiet);
  ring.SetHollow(RingWidth);
  ring.SetFilled(host::render::FillMethod::Radial360, host::render::FillOrigin::Top, true);
  // Starts empty; the ring fills clockwise from the top over the track.
  ring.SetFillAmount(0);
  loader.ring = &ring;

  // The cursor rides on a full-size arm that turns once, so it sits at the head of the ring.
  host::Node& arm = loaderNode.AddChild("Arm");
  arm.Rect().Stretch();
  loader.rotating = &arm.Rect();
  host::Node& cursor = arm.AddChild("Cursor");
  cursor.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  // Half the ring's width down from the top edge, 9 units, puts the cursor on the middle of the
  // 18-unit band.
  cursor.Rect().SetAnchoredPosition({0, -RingWidth / 2});
  Disc(cursor, RingWidth * 2.2f, theme::colors::White);
  // Set again because Disc has just moved the anchors to the centre; without this the cursor would
  // leave the ring's top.
  cursor.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  loader.cursor = &cursor;

  host::Node& mask = loaderNode.AddChild("Glow");
  // 260 - 36 - 24 gives 200, which leaves a gap of 12 units inside the ring's 224-unit opening.
  auto& glow = Disc(mask, RingSize - 2 * RingWidth - 24, theme::colors::Surface);
  glow.SetColor(theme::colors::Surface.WithAlpha(0.55f));
  loader.mask = &mask;

  screen.loaderAnimator = &loader;
  // The move is explicit because root is a structured binding, which a return statement does not
  // move by itself.
  return std::move(root);
}

}  // namespace GorrinScripts::Launch
