/*
 * Builds themed nodes from a few private helpers that add a sized layout element, a filled image,
 * a text or a layout group; the public builders combine these and set colours and metrics from the
 * theme. Apart from ScreenRoot, which hands its caller an owned tree, builders attach to a parent
 * and return a reference into the tree. Text is translated while building, and click or change
 * handlers are stored on the widget's own node. A screen starts with ScreenRoot, and the other
 * builders then fill it.
 */
#include "app/theme/Builders.h"

#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "app/theme/Type.h"
#include "host/render/Fonts.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/localization-kit/LocalizationManager.h"

namespace theme {

using namespace host;
using namespace host::ui;

namespace {

// Keeps a widget's handler subscribed exactly as long as the widget's node lives.
struct Binding final : Component {
  Subscription subscription;
};

// Takes the subscription by value and moves it into the component, so the builder that made it
// holds nothing once it returns.
void Bind(Node& node, Subscription s) { node.AddComponent<Binding>().subscription = std::move(s); }

// Reuses a layout element already on the node, so sizing a node again changes its preferred size
// instead of adding a second element. Spacer passes -1 as the width because it asks only for a
// height.
LayoutElement& Sized(Node& n, float width, float height) {
  auto* e = n.GetComponent<LayoutElement>();
  if (!e) e = &n.AddComponent<LayoutElement>();
  e->SetPreferred({width, height});
  return *e;
}

// Adds a new image on each call, so use it once for a node. The image is returned for callers that
// outline it or make it a widget's target graphic.
Image& Fill(Node& n, Color color, float radius) {
  auto& img = n.AddComponent<Image>();
  img.SetColor(color);
  img.SetRadius(radius);
  return img;
}

// `text` is shown as given: callers pass keys through Localized, ligatures straight.
Text& Label(Node& parent, std::string name, const std::string& text, type::Style style, Color color,
            render::TextAlign align = render::TextAlign::Left, bool wrap = true) {
  Node& n = parent.AddChild(std::move(name));
  auto& t = n.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(style.size);
  t.SetWeight(style.weight);
  t.SetColor(color);
  t.SetAlignment(align, render::VerticalAlign::Middle);
  t.SetWrap(wrap);
  t.SetOverflow(render::Overflow::Ellipsis);
  // Text lets taps through, so a press on a button's label reaches the fill that the button uses.
  t.SetRaycastTarget(false);
  return t;
}

Node& Stack(Node& parent, std::string name, float spacing, bool vertical) {
  Node& n = parent.AddChild(std::move(name));
  // The casts give both branches one pointer type, which the conditional operator needs.
  LayoutGroup* g = vertical ? static_cast<LayoutGroup*>(&n.AddComponent<VerticalLayoutGroup>())
                            : static_cast<LayoutGroup*>(&n.AddComponent<HorizontalLayoutGroup>());
  g->SetSpacing(spacing);
  g->SetControlChildSize(true, true);
  // Children are stretched across the stack only: in width when it is vertical, in height when it
  // is horizontal. Along the stack they keep the size they ask for.
  g->SetChildForceExpand(vertical, !vertical);
  g->SetChildAlignment(vertical ? Alignment::UpperCenter : Alignment::MiddleCenter);
  return n;
}

}  // namespace

// An empty key gives an empty string, so a label built with the default key starts blank and can
// be filled later.
std::string Localized(std::string_view key) {
  using QUV::Kit::LocalizationKit::LocalizationManager;
  const LocalizationManager* manager = LocalizationManager::Instance();
  // Tests and demos build screens without a loaded language: they see the keys.
  if (key.empty() || !manager || !manager->LoadedLanguage()) return std::string(key);
  return manager->GetLocalizedValue(key);
}

// The gaps leave room for canvases between two layers; the tab bar, for one, must sort above 0 and
// below 60.
int SortingOrder(Layer layer) {
  switch (layer) {
    case Layer::Screen:
      return 0;
    case Layer::Cover:
      return 60;
    case Layer::Popup:
      return 100;
    case Layer::Dialog:
      return 200;
    case Layer::Toast:
      return 300;
    case Layer::Overlay:
      return 400;
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new layer lacks a case.
  return 0;
}

NodePtr ScreenRoot(std::string name, Layer layer, bool tablet) {
  auto root = std::make_unique<Node>(std::move(name));
  // Switched off before any component is added, so those added here, and the view that Screen adds
  // next, join an inactive node.
  root->SetActive(false);
  root->AddComponent<Canvas>().SetSortingOrder(SortingOrder(layer));
  auto& scaler = root->AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution(tablet ? TabletReference : PhoneReference);
  scaler.SetMatchWidthOrHeight(0.5f);
  // Only full screens paint the ground; layers above them let the screen below show through.
  if (layer == Layer::Screen || layer == Layer::Cover) {
    // ScreenContent looks this child up by the name "Ground" and moves it into the content, so the
    // name must stay the same in both places.
    Node& ground = root->AddChild("Ground");
    ground.Rect().Stretch();
    auto& g = ground.AddComponent<Image>();
    g.SetLinearGradient(90, {{0, colors::Ground}, {1, colors::GroundHigh}});
    g.SetRaycastTarget(false);
  }
  return root;
}

// Has no layout group, unlike the stacks and the dialog's card: the caller places the children or
// adds a group.
Node& Panel(Node& parent, std::string name) {
  Node& n = parent.AddChild(std::move(name));
  auto& bg = Fill(n, colors::Surface, Radius);
  bg.SetOutline(3, colors::Edge);
  return n;
}

Node& VStack(Node& parent, std::string name, float spacing) { return Stack(parent, std::move(name), spacing, true); }
Node& HStack(Node& parent, std::string name, float spacing) { return Stack(parent, std::move(name), spacing, false); }

Node& Spacer(Node& parent, float height) {
  Node& n = parent.AddChild("Spacer");
  Sized(n, -1, height);
  return n;
}

// Returns the card, not the scrim. To hide or remove the whole dialog, act on the card's parent,
// or the scrim stays behind and keeps taking taps.
Node& Dialog(Node& parent, const std::string& titleKey) {
  // The scrim swallows taps so nothing behind the dialog reacts.
  Node& scrim = parent.AddChild("Scrim");
  scrim.Rect().Stretch();
  scrim.AddComponent<Image>().SetColor(render::colors::Transparent);
  // The dimming reaches a screen beyond the scrim on every side, so while the dialog slides in no edge of it
  // crosses the window; it fades in instead.
  Node& dim = scrim.AddChild("Dim");
  // With zero offsets these anchors cover three times the scrim in each direction: on a width of
  // 1242, from -1242 to 2484.
  dim.Rect().SetAnchors({-1, -1}, {2, 2});
  dim.Rect().SetOffsetMin({0, 0});
  dim.Rect().SetOffsetMax({0, 0});
  auto& shade = dim.AddComponent<Image>();
  shade.SetColor(colors::Scrim);
  shade.SetRaycastTarget(false);
  FadeWhenShown(dim);

  Node& card = scrim.AddChild("Dialog");
  card.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
  card.Rect().SetPivot({0.5f, 0.5f});
  // The card spans the scrim's width less 96 units on each side: 1242 leaves 1050. Its height
  // comes from the fitter below.
  card.Rect().SetOffsetMin({Margin * 2, 0});
  card.Rect().SetOffsetMax({-Margin * 2, 0});
  auto& bg = Fill(card, colors::Surface, Radius * 1.5f);
  bg.SetOutline(3, colors::Edge);
  auto& v = card.AddComponent<VerticalLayoutGroup>();
  v.SetPadding({Margin, Margin, Margin, Margin});
  v.SetSpacing(Gap);
  v.SetControlChildSize(true, true);
  v.SetChildForceExpand(true, false);
  // Only the height follows the content. With the pivot in the middle, the card grows equally up
  // and down as children are added.
  card.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                ContentSizeFitter::Fit::PreferredSize);
  Label(card, "Title", Localized(titleKey), type::Heading, colors::White, render::TextAlign::Center);
  return card;
}

Text& Title(Node& parent, const std::string& key) {
  return Label(parent, "Title", Localized(key), type::Title, colors::White);
}
Text& Heading(Node& parent, const std::string& key) {
  return Label(parent, "Heading", Localized(key), type::Heading, colors::White);
}
Text& Body(Node& parent, const std::string& key) {
  return Label(parent, "Body", Localized(key), type::Body, colors::White, render::TextAlign::Center);
}
Text& Caption(Node& parent, const std::string& key) {
  return Label(parent, "Caption", Localized(key), type::Caption, colors::Quiet);
}

Text& Icon(Node& parent, const std::string& ligature, float size) {
  Text& t = Label(parent, "Icon", ligature, {size, 400}, colors::White, render::TextAlign::Center, false);
  // The family is changed on a copy of the style that already holds the size and weight from
  // Label, so these survive when it is set back.
  auto style = t.style();
  style.family = std::string(render::fonts::Icons);
  t.SetStyle(style);
  return t;
}

Button& MakeButton(Node& parent, std::string name, const std::string& key, ButtonKind kind,
                   std::function<void()> onClick) {
  Node& n = parent.AddChild(std::move(name));
  Sized(n, 360, ButtonHeight);
  // Every fill keeps its label above 4.5:1: dark text on white, coloured text on the dark surface.
  Color fill = kind == ButtonKind::Primary ? colors::White : colors::Surface;
  Color ink = kind == ButtonKind::Primary  ? colors::Ground
              : kind == ButtonKind::Danger ? colors::Danger
                                           : colors::Quiet;
  // Half the height as radius, 60 of 120, makes the ends full half circles.
  auto& bg = Fill(n, fill, ButtonHeight / 2);
  if (kind == ButtonKind::Danger) bg.SetOutline(4, colors::Danger);
  if (kind == ButtonKind::Quiet) bg.SetOutline(3, colors::Edge);
  Label(n, "Label", Localized(key), type::Button, ink, render::TextAlign::Center, false).Rect().Stretch(24, 0, 24, 0);
  auto& button = n.AddComponent<Button>();
  button.SetTargetGraphic(&bg);
  // An empty function is not subscribed; the caller can still subscribe through the returned
  // button.
  if (onClick) Bind(n, button.OnClick().Subscribe(std::move(onClick)));
  return button;
}

Button& IconButton(Node& parent, std::string name, const std::string& ligature, std::function<void()> onClick) {
  Node& n = parent.AddChild(std::move(name));
  // A square of 120 with a radius of 60 draws as a circle.
  Sized(n, ButtonHeight, ButtonHeight);
  auto& bg = Fill(n, colors::Quiet.WithAlpha(0.18f), ButtonHeight / 2);
  Icon(n, ligature).Rect().Stretch();
  auto& button = n.AddComponent<Button>();
  button.SetTargetGraphic(&bg);
  if (onClick) Bind(n, button.OnClick().Subscribe(std::move(onClick)));
  return button;
}

ui::Toggle& Toggle(Node& parent, std::string name, const std::string& key, bool on,
                   std::function<void(bool)> onChanged) {
  Node& n = parent.AddChild(std::move(name));
  Sized(n, 420, ButtonHeight);
  // An invisible image over the whole row takes the taps, since the label takes none and the box
  // covers only the left end.
  n.AddComponent<Image>().SetColor(render::colors::Transparent);
  Node& box = n.AddChild("Box");
  box.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  box.Rect().SetPivot({0, 0.5f});
  box.Rect().SetSizeDelta({72, 72});
  auto& boxImg = Fill(box, render::colors::Transparent, 18);
  boxImg.SetOutline(4, colors::Quiet);
  Node& check = box.AddChild("Check");
  check.Rect().Stretch();
  auto& checkImg = Fill(check, colors::Groups[2], 18);
  Icon(check, "check", 56).SetColor(colors::Ground);
  // The box is 72 wide, so a left inset of 100 leaves a gap of 28 before the label.
  Label(n, "Label", Localized(key), type::Body, colors::White, render::TextAlign::Left, false)
      .Rect()
      .Stretch(100, 0, 0, 0);
  // Qualified because this function's own name hides the component type inside the namespace.
  auto& toggle = n.AddComponent<ui::Toggle>();
  toggle.SetTargetGraphic(&boxImg);
  toggle.SetGraphic(&checkImg);
  // The starting state is set without notice and before the handler is subscribed, so onChanged
  // hears only later changes.
  toggle.SetIsOnWithoutNotify(on);
  if (onChanged) Bind(n, toggle.OnValueChanged().Subscribe(std::move(onChanged)));
  return toggle;
}

}  // namespace theme
