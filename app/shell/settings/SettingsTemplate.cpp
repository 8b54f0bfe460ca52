/*
 * Builds the node tree of the settings tab and hands its parts to the SettingsScreen component.
 * Small helpers make the labels, icon glyphs and link rows; the main function arranges them as a
 * product card, a header, a version line and a block of links. The sizes given here are starting
 * values: when the view starts, ManageTarget overwrites those its ratio class names and the rest
 * stay. Pointers stored in the view connect the two, so a part that the layout should adjust must
 * be recorded there.
 */
#include "app/shell/settings/SettingsScreen.h"
#include "app/theme/Colors.h"
#include "host/render/Fonts.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"

namespace GorrinScripts::SettingsScreen {

using namespace host;
namespace colors = theme::colors;

namespace {

// Keeps a row's click subscription on the row's own node, because a local in Row would be gone
// when Row returns.
struct Kept final : Component {
  Subscription subscription;
};

// Makes a single-line text that ends in an ellipsis when too long. It takes no taps, so a tap on a
// row's label reaches the row's image behind it.
ui::Text& Label(Node& parent, std::string name, const std::string& text, float size, int weight, render::Color color) {
  Node& n = parent.AddChild(std::move(name));
  auto& t = n.AddComponent<ui::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetWeight(weight);
  t.SetColor(color);
  t.SetWrap(false);
  t.SetOverflow(render::Overflow::Ellipsis);
  t.SetRaycastTarget(false);
  return t;
}

// The icon font draws a symbol for the ligature name, so the text must be a name that font knows.
// Only the family is changed in a copy of the style, which keeps the size, weight and colour from
// Label. Overflow becomes visible so that a narrow box does not cut the name to an ellipsis.
ui::Text& Glyph(Node& parent, std::string name, const std::string& ligature, float size) {
  auto& t = Label(parent, std::move(name), ligature, size, 400, colors::White);
  auto style = t.style();
  style.family = std::string(render::fonts::Icons);
  t.SetStyle(style);
  t.SetOverflow(render::Overflow::Visible);
  t.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  return t;
}

// One row of the list: a label at the left, an arrow at the right, a hairline under it.
Node& Row(Node& block, std::string name, const std::string& text, ui::Text*& label, RectTransform*& arrow,
          std::function<void()> onClick) {
  Node& row = block.AddChild(std::move(name));
  // Anchored and pivoted at the top edge, so the row's y position is its top and PlaceRows can
  // stack rows by height alone. The height of 160 stays when the layout names no row size.
  row.Rect().SetAnchors({0, 1}, {1, 1});
  row.Rect().SetPivot({0.5f, 1});
  row.Rect().SetSizeDelta({0, 160});
  // An invisible image gives the whole row a surface to tap.
  auto& hit = row.AddComponent<ui::Image>();
  hit.SetColor(render::colors::Transparent);
  auto& t = Label(row, "Label", text, 50, 600, colors::White);
  t.GetNode().Rect().SetAnchors({0, 0}, {1, 1});
  t.GetNode().Rect().SetPivot({0, 0.5f});
  // The label is 160 narrower than the row and starts 45 in: in a row 1000 wide it runs from 45 to
  // 885, which leaves 115 for the arrow.
  t.GetNode().Rect().SetSizeDelta({-160, 0});
  t.GetNode().Rect().SetAnchoredPosition({45, 0});
  label = &t;
  auto& a = Glyph(row, "Arrow", "chevron_right", 56);
  // Fixed to the middle of the right edge; ManageTarget supplies the box and the distance, for
  // example 51 to the left.
  a.GetNode().Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  a.GetNode().Rect().SetPivot({0.5f, 0.5f});
  a.SetColor(colors::Quiet);
  arrow = &a.GetNode().Rect();
  Node& line = row.AddChild("Divider");
  // Anchored to the bottom edge, so the line follows when the layout changes the row's height.
  line.Rect().SetAnchors({0, 0}, {1, 0});
  line.Rect().SetPivot({0.5f, 0});
  line.Rect().SetSizeDelta({0, 1.5f});
  line.AddComponent<ui::Image>().SetColor(colors::Edge);
  auto& button = row.AddComponent<ui::Button>();
  button.SetTargetGraphic(&hit);
  row.AddComponent<Kept>().subscription = button.OnClick().Subscribe(std::move(onClick));
  return row;
}

}  // namespace

SettingsScreen& SettingsTemplate(Node& parent, const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                 const QUV::Kit::LocalizationKit::ILocalizationManager* localization,
                                 SettingsLinks links) {
  // Without a localization manager the key itself is shown.
  auto text = [localization](const char* key) {
    return localization ? localization->GetLocalizedValue(key) : std::string(key);
  };
  Node& tab = parent.AddChild("SettingsTabView");
  tab.Rect().Stretch();
  // The tab stays off until Show activates it, by which time the view's pointers and links are
  // set.
  tab.SetActive(false);
  auto& view = tab.AddComponent<SettingsScreen>();
  view._deviceManager = deviceManager;
  view._links = std::move(links);

  Node& sheet = tab.AddChild("Sheet");
  sheet.Rect().Stretch();

  // The product's name and version stand on a card, as a row of My music does, above the two links.
  Node& card = sheet.AddChild("ProductCard");
  card.Rect().SetAnchors({0, 1}, {1, 1});
  // With both anchors on the top edge, the card runs from 8 to 236 below it, inset by 60 at each
  // side.
  card.Rect().SetOffsetMin({60, -236});
  card.Rect().SetOffsetMax({-60, -8});
  auto& cardFill = card.AddComponent<ui::Image>();
  cardFill.SetColor(colors::Surface);
  cardFill.SetRadius(28);
  cardFill.SetOutline(3, colors::Edge);
  cardFill.SetRaycastTarget(false);

  Node& header = sheet.AddChild("Header");
  header.Rect().SetAnchors({0, 1}, {1, 1});
  // Centred 100 below the top, and tall enough for the largest icon a shape asks for (a tablet's), so the icon
  // is never squeezed flat.
  header.Rect().SetPivot({0.5f, 0.5f});
  header.Rect().SetAnchoredPosition({0, -100});
  header.Rect().SetSizeDelta({0, 160});
  auto& row = header.AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(24);
  row.SetChildAlignment(ui::Alignment::MiddleCenter);
  // The row sizes its children both ways, so the product icon stays square at whatever size the shape asks.
  row.SetControlChildSize(true, true);
  row.SetChildForceExpand(false, false);
  view._layoutGroup = &row;

  Node& icon = header.AddChild("ProductIcon");
  icon.Rect().SetSizeDelta({51, 51});
  auto& badge = icon.AddComponent<ui::Image>();
  badge.SetLinearGradient(45, {{0, colors::Groups[4]}, {1, colors::Groups[0]}});
  badge.SetRadius(12);
  badge.SetRaycastTarget(false);
  // The header group controls its children's sizes, so ManageTarget resizes the icon through this
  // element's preferred size and not through the rect.
  view._vornIconLayoutElement = &icon.AddComponent<ui::LayoutElement>();
  auto& mark = Glyph(icon, "Mark", "grid_view", 30);
  mark.GetNode().Rect().Stretch();
  auto& title = Label(header, "Title", text("settings_title"), 42, 800, colors::White);
  title.GetNode().Rect().SetSizeDelta({0, 70});
  title.GetNode().AddComponent<ui::LayoutElement>();
  view._mainTitle = &title;

  Node& version = sheet.AddChild("Version");
  version.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  version.Rect().SetPivot({0.5f, 1});
  // At its starting size the line covers 175 to 208 below the top, inside the card, which ends at
  // 236.
  version.Rect().SetAnchoredPosition({0, -175});
  version.Rect().SetSizeDelta({252, 33});
  auto& versionText = Label(version, "Text", VersionLine(), 27, 500, colors::Quiet);
  versionText.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  versionText.GetNode().Rect().Stretch();
  view._version = &version.Rect();
  view._appVersion = &versionText;

  Node& block = sheet.AddChild("Links");
  block.Rect().SetAnchors({0, 0}, {1, 1});
  block.Rect().SetPivot({0.5f, 1});
  block.Rect().SetAnchoredPosition({0, -270});
  view._buttonList = &block.Rect();
  // Row fills the label and arrow pointers through its reference parameters. The lambda captures
  // the component that `view` refers to, not a local of this function, so it stays valid for as
  // long as the component lives.
  Node& terms = Row(block, "TermsRow", text("settings_terms"), view._tosText, view._termsArrow,
                    Guard(&view, [&view] { view.OnTosClicked(); }));
  Node& privacy = Row(block, "PrivacyRow", text("settings_privacy"), view._policyText, view._policyArrow,
                      Guard(&view, [&view] { view.OnPpClicked(); }));
  // Row sets no position, so both rows start at the top of the block; PlaceRows needs these two
  // pointers to move the privacy row below the terms row.
  view._termsRectTransform = &terms.Rect();
  view._policyRectTransform = &privacy.Rect();
  return view;
}

}  // namespace GorrinScripts::SettingsScreen
