/*
 * Makes the small nodes the catalogue's templates are put together from, and ties event
 * subscriptions to nodes. Each builder adds a child or a component and returns a reference to it,
 * which the node tree owns, so a caller places or restyles the piece afterwards and must not hold
 * it past the node.
 */
#include "app/catalogue/look/CatalogueLook.h"

#include "app/theme/Colors.h"
#include "host/render/Fonts.h"

namespace TreskScripts::Catalogue::Look {

using namespace host;

namespace {
// Owns the subscription as a member, so destroying the node's components ends it.
struct Kept final : Component {
  Subscription subscription;
};
}  // namespace

void Keep(Node& node, Subscription subscription) { node.AddComponent<Kept>().subscription = std::move(subscription); }

Node& TopLeft(Node& parent, std::string name, float x, float y, float w, float h) {
  Node& n = parent.AddChild(std::move(name));
  n.Rect().SetAnchors({0, 1}, {0, 1});
  n.Rect().SetPivot({0, 1});
  // Callers count y downwards while the rectangle counts it upwards, hence the sign.
  n.Rect().SetAnchoredPosition({x, -y});
  n.Rect().SetSizeDelta({w, h});
  return n;
}

ui::Image& Picture(Node& node, float radius) {
  auto& img = node.AddComponent<ui::Image>();
  img.SetColor(theme::colors::Surface);
  img.SetRadius(radius);
  img.SetFillCrop(true);
  img.SetRaycastTarget(false);
  return img;
}

void ShowPicture(ui::Image& image, ui::Image::Picture sprite) {
  // The colour is chosen before the sprite is moved from; after the move the test would no longer
  // be reliable.
  image.SetColor(sprite ? theme::colors::White : theme::colors::Surface);
  image.SetSprite(std::move(sprite));
}

ui::Text& Label(Node& parent, std::string name, const std::string& text, float size, int weight, render::Color color,
                render::TextAlign align) {
  Node& n = parent.AddChild(std::move(name));
  auto& t = n.AddComponent<ui::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetWeight(weight);
  t.SetColor(color);
  t.SetAlignment(align, render::VerticalAlign::Middle);
  t.SetWrap(false);
  t.SetOverflow(render::Overflow::Ellipsis);
  t.SetRaycastTarget(false);
  return t;
}

ui::Button& RoundIconButton(Node& parent, std::string name, const std::string& ligature, float size, render::Color fill,
                            render::Color ink, std::function<void()> onClick) {
  Node& n = parent.AddChild(std::move(name));
  n.Rect().SetSizeDelta({size, size});
  auto& bg = n.AddComponent<ui::Image>();
  bg.SetColor(fill);
  bg.SetRadius(size / 2);
  Node& iconNode = n.AddChild("Icon");
  iconNode.Rect().Stretch();
  auto& icon = iconNode.AddComponent<ui::Text>();
  icon.SetText(ligature);
  // The style is read, given the icon font and written back before size and colour are set, so
  // neither is overwritten by the copy.
  auto style = icon.style();
  style.family = std::string(render::fonts::Icons);
  icon.SetStyle(style);
  // A button of 120 gets an icon of about 70.
  icon.SetFontSize(size * 0.58f);
  icon.SetColor(ink);
  icon.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  icon.SetRaycastTarget(false);
  auto& button = n.AddComponent<ui::Button>();
  button.SetTargetGraphic(&bg);
  // Without a handler the button is still made, with nothing subscribed.
  if (onClick) Keep(n, button.OnClick().Subscribe(std::move(onClick)));
  return button;
}

}  // namespace TreskScripts::Catalogue::Look
