/*
 * Builds the node trees of the countdown, the tutorial and the click marker, and connects the
 * parts of each tree to the fields of its behaviour. Those fields are raw pointers into the same
 * tree, so they stay valid when the root's ownership moves on. The countdown and the tutorial go
 * into the scene at once, active but hidden by their canvas group, while the click screen is
 * returned for the caller to place. LessonCoachMark builds nothing and wraps the tutorial
 * displayer in a callback.
 */
#include "app/root/graph/OverlayTemplates.h"

#include "app/shell/clickscreen/ClickScreen.h"
#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/countdown/CountdownBehaviour.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Type.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

namespace TreskScripts::PadScene {

namespace {

// With both anchors on the parent's centre, the size delta is the node's actual size and the
// anchored position is an offset from that centre.
host::Node& Centred(host::Node& parent, std::string name, float size) {
  host::Node& n = parent.AddChild(std::move(name));
  n.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n.Rect().SetSizeDelta({size, size});
  return n;
}

// A radius of half the size turns a square node into a circle: 240 gives 120. The size passed must
// therefore match the node's own. With raycasts off, the disc does not catch touches meant for
// something beneath it.
host::ui::Image& Disc(host::Node& n, host::render::Color color, float size) {
  auto& image = n.AddComponent<host::ui::Image>();
  image.SetColor(color);
  image.SetRadius(size / 2);
  image.SetRaycastTarget(false);
  return image;
}

// Lets a root stay active while it is neither seen nor touched, until its behaviour raises the
// group it is given.
host::ui::CanvasGroup& HiddenGroup(host::Node& root) {
  auto& group = root.AddComponent<host::ui::CanvasGroup>();
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  return group;
}

}  // namespace

Common::CountdownBehaviour& CountdownTemplate(host::Scene& scene) {
  host::NodePtr root = theme::ScreenRoot("Countdown", theme::Layer::Popup);
  auto& countdown = root->AddComponent<Common::CountdownBehaviour>();
  countdown._canvasGroup = &HiddenGroup(*root);
  host::Node& screen = root->AddChild("CountdownScreen");
  screen.Rect().Stretch();
  screen.AddComponent<host::ui::Image>().SetColor(theme::colors::Scrim);
  screen.SetActive(false);
  countdown._countdownScreen = &screen;

  host::Node& number = Centred(screen, "Number", 360);
  // Measured from the centre, the number covers 180 to 540 above it and the listen spot 80 to 320
  // below, so the two do not overlap.
  number.Rect().SetAnchoredPosition({0, 360});
  auto& text = number.AddComponent<host::ui::Text>();
  text.SetFontSize(theme::type::Title.size * 3);
  text.SetWeight(800);
  text.SetColor(theme::colors::White);
  text.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  text.SetRaycastTarget(false);
  countdown._text = &text;

  // The originals the icon copies come from: a listen button inside a filling ring, hidden until copied.
  auto& icon = screen.AddComponent<Common::CountdownCloneListenIconBehaviour>();
  host::Node& spot = Centred(screen, "ListenSpot", 240);
  spot.Rect().SetAnchoredPosition({0, -200});
  // The copies get a parent of their own, apart from the originals under ListenSpot.
  host::Node& copies = Centred(screen, "Copies", 240);
  host::Node& circle = Centred(spot, "Circle", 240);
  Disc(circle, theme::colors::Surface, 240);
  host::Node& gauge = Centred(spot, "Gauge", 240);
  auto& ring = Disc(gauge, theme::colors::Quiet, 240);
  ring.SetHollow(14);
  host::Node& fill = gauge.AddChild("Fill");
  fill.Rect().Stretch();
  Disc(fill, theme::colors::White.WithAlpha(0.25f), 240);
  auto& slider = gauge.AddComponent<host::ui::Slider>();
  // The slider serves as a gauge: its value drives the fill's extent, and being non-interactable
  // it cannot be dragged.
  slider.SetFillRect(&fill.Rect());
  slider.SetInteractable(false);
  host::Node& listen = Centred(spot, "ListenIcon", 240);
  theme::Icon(listen, "headphones", 110).GetNode().Rect().Stretch();
  host::Node& button = Centred(spot, "ListenButton", 240);
  // A button needs a graphic to receive touches. The transparent image provides that surface
  // without covering the icon, and so its raycast target is not switched off as it is for the
  // discs.
  button.AddComponent<host::ui::Image>().SetColor(host::render::colors::Transparent);
  button.AddComponent<host::ui::Button>();
  // The four parts are switched off one by one while ListenSpot itself stays active, so a copy
  // starts inactive too and has to be switched on.
  for (host::Node* n : {&circle, &gauge, &listen, &button}) n->SetActive(false);
  icon._circleBackground = &circle;
  icon._slider = &slider;
  icon._iconListenSprite = &listen;
  icon._button = &button;
  icon._parent = &spot;
  icon._parentCountdown = &copies;
  icon._countdownBehaviour = &countdown;
  countdown._countdownCloneListenIconBehaviour = &icon;

  // Only ownership moves here; the nodes stay where they are, so the returned reference remains
  // valid while the scene keeps the root.
  scene.AddRoot(std::move(root)).SetActive(true);
  return countdown;
}

namespace {

host::NodePtr ToolTipTemplate() {
  auto root = std::make_unique<host::Node>("ToolTip");
  root->SetActive(false);
  // The width is fixed at 640. The height of 0 is only a start value, replaced by the size fitter
  // below with what the text needs.
  root->Rect().SetSizeDelta({640, 0});
  auto& bubble = root->AddComponent<Tutorial::ToolTipBehaviour>();
  auto& card = root->AddComponent<host::ui::Image>();
  card.SetColor(theme::colors::White);
  card.SetRadius(theme::Radius);
  card.SetRaycastTarget(false);
  auto& column = root->AddComponent<host::ui::VerticalLayoutGroup>();
  column.SetPadding({theme::Gap * 1.5f, theme::Gap * 1.5f, theme::Gap * 1.5f, theme::Gap * 1.5f});
  // The column sets the text's width and height but stretches it only in width, so a long text
  // wraps inside the padding and makes the bubble taller.
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  root->AddComponent<host::ui::ContentSizeFitter>().SetFit(host::ui::ContentSizeFitter::Fit::Unconstrained,
                                                           host::ui::ContentSizeFitter::Fit::PreferredSize);
  auto& text = theme::Body(*root);
  text.SetColor(theme::colors::Ground);
  bubble._text = &text;
  bubble._mpImage = &card;
  host::Node& arrow = root->AddChild("Arrow");
  // Without this the column would stack the arrow under the text as a second row and the bubble
  // would grow by its height.
  arrow.AddComponent<host::ui::LayoutElement>().SetIgnoreLayout(true);
  arrow.Rect().SetSizeDelta({48, 48});
  // Turned by 45 degrees, the 48 square becomes a diamond about 68 across, and half of it shows as
  // a point when it is centred on the card's edge. It shares the card's white so that the two read
  // as one shape.
  arrow.Rect().SetRotation(45);
  arrow.AddComponent<host::ui::Image>().SetColor(theme::colors::White);
  bubble._arrow = &arrow;
  return root;
}

}  // namespace

Tutorial::TutorialDisplayerBehaviour& TutorialTemplate(host::Scene& scene) {
  host::NodePtr root = theme::ScreenRoot("TutorialDisplayer", theme::Layer::Popup);
  // Fifty above the popup layer's own order, so the tutorial draws over popups that keep that
  // order, such as the countdown.
  root->GetComponent<host::ui::Canvas>()->SetSortingOrder(theme::SortingOrder(theme::Layer::Popup) + 50);
  auto& displayer = root->AddComponent<Tutorial::TutorialDisplayerBehaviour>();
  displayer._canvasGroup = &HiddenGroup(*root);
  host::Node& background = root->AddChild("TutorialBackground");
  background.Rect().Stretch();
  background.AddComponent<host::ui::Image>().SetColor(theme::colors::Scrim);
  // The button fills the screen behind the container. The container has no graphic of its own, so
  // touches that miss its contents reach this button.
  displayer._bgButton = &background.AddComponent<host::ui::Button>();
  host::Node& container = root->AddChild("TutorialContainer");
  container.Rect().Stretch();
  displayer.container = &container;
  // The function itself is stored, not a bubble: each call builds a new, inactive one that belongs
  // to the caller.
  displayer._toolTip = ToolTipTemplate;
  scene.AddRoot(std::move(root)).SetActive(true);
  return displayer;
}

// The callback keeps a reference to the displayer, which must outlive it. A target without a
// Button on its own node is passed over silently.
std::function<void(host::Node& target, const std::string& textKey)> LessonCoachMark(
    Tutorial::TutorialDisplayer& displayer) {
  // The lessons button sits in the bottom bar: a bubble below it would fall off the screen, so it stands above.
  return [&displayer](host::Node& target, const std::string& textKey) {
    auto* button = target.GetComponent<host::ui::Button>();
    if (!button) return;
    displayer.DisplayTutorial(*button, Tutorial::TutorialTipAlignment::TopLeft, textKey,
                              FeatureDiscovery::Feature::OpenLessons, true, false, {});
  };
}

host::NodePtr ClickScreenTemplate() {
  host::NodePtr root = theme::ScreenRoot("ClickScreen", theme::Layer::Overlay);
  // A hundred above the overlay layer's own order, so the marker is drawn over overlays that keep
  // that order.
  root->GetComponent<host::ui::Canvas>()->SetSortingOrder(theme::SortingOrder(theme::Layer::Overlay) + 100);
  auto& screen = root->AddComponent<ClickScreen::ClickScreenBehavior>();
  screen._canvas = root->GetComponent<host::ui::Canvas>();
  screen._clickDetector = &root->AddComponent<ClickScreen::ClickDetector>();
  host::Node& marker = Centred(*root, "ClickZone", 110);
  // The disc takes no raycasts, so the marker does not intercept touches at the spot it marks.
  auto& ring = Disc(marker, theme::colors::White.WithAlpha(0.8f), 110);
  ring.SetHollow(10);
  marker.SetActive(false);
  screen._clickZone = &marker;
  return root;
}

}  // namespace TreskScripts::PadScene
