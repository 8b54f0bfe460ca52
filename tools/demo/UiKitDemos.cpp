/*
 * Builds four benches for the UI kit: two single-column recycler lists, a recycler grid with
 * controls, and a safe-area screen. Each builder assembles a detached node tree, fills in the
 * fields its screen components work with, and only then hands the root to the scene and activates
 * it. The recycler benches share List for the scrolling view and RowTemplate for the factory that
 * makes their entries. References to components stay usable after the root is moved, since the
 * nodes themselves do not move.
 */
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Fields.h"
#include "host/render/Image.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/ui-kit/demo/DemoScenes.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"
#include "tools/demo/Demos.h"

#include <cmath>
#include <vector>

namespace rondix::demo {

namespace {

using namespace QUV::Kit::UiKit;
namespace kit = QUV::Kit::UiKit::Demo;
using host::Node;

// A small drawn icon: a ring in one of the group hues.
kit::Sprite DemoSprite() {
  constexpr int Size = 64;
  // Pixels outside the ring keep this zero.
  std::vector<uint32_t> pixels(Size * Size, 0);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // The half pixel puts the centre at 31.5, between the two middle pixels, so the ring is
      // symmetrical. In row 31, x = 48 gives dx = 16.5 and x = 59 gives 27.5, both painted, while
      // x = 60 gives 28.5 and stays empty: a band 12 pixels wide.
      const float dx = x - Size / 2.0f + 0.5f, dy = y - Size / 2.0f + 0.5f, d = std::sqrt(dx * dx + dy * dy);
      if (d < 28 && d > 16) pixels[y * Size + x] = 0xFFFF3D7F;
    }
  return host::render::Image::FromPixels(Size, Size, pixels);
}

// Makes the clipped view, its content node and the recycler that ties them together. The parent's
// tree owns it all, so the returned reference lasts as long as that tree. The top argument is the
// height kept free for whatever the caller puts above the list.
Recycler::RecyclerViewBehaviour& List(Node& parent, Recycler::Direction direction, int perGroup, float top) {
  Node& scroll = parent.AddChild("Recycler");
  scroll.Rect().Stretch(theme::Margin, theme::Margin, theme::Margin, top);
  scroll.AddComponent<host::ui::Image>().SetColor(host::render::colors::Transparent);
  auto& mask = scroll.AddComponent<host::ui::RectMask>();
  Node& content = scroll.AddChild("Content");
  // The content hangs from the view's top edge at full width and starts with no height of its own.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& scrollRect = scroll.AddComponent<host::ui::ScrollRect>();
  // One axis scrolls, taken from the same direction the recycler gets below, so the two cannot
  // disagree.
  scrollRect.SetHorizontal(direction == Recycler::Direction::Horizontal);
  scrollRect.SetVertical(direction == Recycler::Direction::Vertical);
  scrollRect.SetContent(&content.Rect());
  auto& recycler = scroll.AddComponent<Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = direction;
  recycler._settings.margin = 16;
  recycler._settings.maxElementsPerEntryGroup = perGroup;
  recycler._scrollRect = &scrollRect;
  recycler._mask = &mask;
  return recycler;
}

// One row template: a card with an icon, a title and, for the list, a description.
template <class Controller>
Recycler::EntryTemplate RowTemplate(host::Vec2 size, bool description, bool icon = true) {
  // The values are captured by copy because the factory is kept and called after RowTemplate has
  // returned. Each call builds a new row that belongs to the caller.
  return [size, description, icon] {
    auto row = std::make_unique<Node>("DemoRow");
    // Off before the controller is added, so the row is not active while the controller's fields
    // are still unset. It is returned inactive too.
    row->SetActive(false);
    row->Rect().SetSizeDelta(size);
    auto& face = row->AddComponent<host::ui::Image>();
    face.SetColor(theme::colors::Surface);
    face.SetRadius(theme::Radius);
    auto& c = row->AddComponent<Controller>();
    Node& iconNode = row->AddChild("Icon");
    iconNode.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    iconNode.Rect().SetPivot({0, 0.5f});
    // Width decides the layout: the 246-wide grid cell gets the compact icon and caption, the
    // 1040-wide rows the large icon and heading.
    iconNode.Rect().SetSizeDelta(size.x < 400 ? host::Vec2{72, 72} : host::Vec2{96, 96});
    iconNode.Rect().SetAnchoredPosition({20, 0});
    c._icon = &iconNode.AddComponent<host::ui::Image>();
    // The icon node exists even when unwanted and is merely hidden, so the controller's _icon is
    // set in every row.
    if (!icon) iconNode.SetActive(false);
    const bool small = size.x < 400;
    c._title = small ? &theme::Caption(*row) : &theme::Heading(*row);
    // The left inset clears the icon: 20 + 72 leaves a gap of 12 before 104, and 20 + 96 a gap of
    // 24 before 140. With a description the title keeps the upper half; in a 260-high row both
    // texts meet at 130.
    c._title->GetNode().Rect().Stretch(icon ? (small ? 104 : 140) : 32, description ? size.y / 2 : 0, 16, 0);
    if (description) {
      c._description = &theme::Caption(*row);
      // The inset of 140 matches the large icon only, so descriptions belong on rows at least 400
      // wide.
      c._description->GetNode().Rect().Stretch(140, 12, 24, size.y / 2);
    }
    return row;
  };
}

// Any Master used here needs the three fields set below, and Controller must have the fields
// RowTemplate fills in.
template <class Master, class Controller>
Master& ListScene(host::Scene& scene, const std::string& title, host::Vec2 rowSize, bool description) {
  auto [root, master] = theme::Screen<Master>(title, theme::Layer::Screen);
  host::RectTransform& heading = theme::Title(*root, title).GetNode().Rect();
  heading.SetAnchors({0, 1}, {1, 1});
  heading.SetPivot({0.5f, 1});
  heading.SetSizeDelta({-2 * theme::Margin, 160});
  // One entry per group makes a plain column; the 200 on top clears the 160-high title.
  master._recyclerViewObject = &List(*root, Recycler::Direction::Vertical, 1, 200);
  master._demoRowTemplate = RowTemplate<Controller>(rowSize, description);
  master._demoSprite = DemoSprite();
  scene.AddRoot(std::move(root)).SetActive(true);
  return master;
}

}  // namespace

void BuildRecyclerCatalogDemo(host::Scene& scene, const host::device::Options&) {
  ListScene<kit::DemoCatalogSceneMaster, kit::DemoCatalogRowController>(scene, "Catalogue rows", {1040, 180}, false);
}

void BuildRecyclerListDemo(host::Scene& scene, const host::device::Options&) {
  ListScene<kit::DemoListSceneMaster, kit::DemoListRowController>(scene, "List rows", {1040, 260}, true);
}

// Two components share the root: one holds the entry templates and removes entries by colour, the
// other holds the index field and scroll buttons. Both must point at the same recycler.
void BuildRecyclerGridDemo(host::Scene& scene, const host::device::Options&) {
  auto [root, master] = theme::Screen<kit::DemoGridSceneMaster>("Grid", theme::Layer::Screen);
  auto& ui = root->AddComponent<kit::DemoGridUiMaster>();
  Node& bar = theme::HStack(*root, "Controls");
  bar.Rect().SetAnchors({0, 1}, {1, 1});
  bar.Rect().SetPivot({0.5f, 1});
  bar.Rect().SetSizeDelta({-2 * theme::Margin, theme::ButtonHeight});
  bar.Rect().SetAnchoredPosition({0, -theme::Margin});
  ui._inputField = &theme::TextField(bar, "IndexField", "Entry");
  // This button and the next get an empty action here; the UI component receives pointers to them
  // instead.
  ui._scrollButton = &theme::MakeButton(bar, "ScrollButton", "First", theme::ButtonKind::Primary, {});
  ui._centerButton = &theme::MakeButton(bar, "CenterButton", "Centre", theme::ButtonKind::Quiet, {});
  Node& removes = theme::HStack(*root, "Removes");
  removes.Rect().SetAnchors({0, 1}, {1, 1});
  removes.Rect().SetPivot({0.5f, 1});
  removes.Rect().SetSizeDelta({-2 * theme::Margin, theme::ButtonHeight});
  // One margin, the first bar and another margin down, which places this bar directly below the
  // controls.
  removes.Rect().SetAnchoredPosition({0, -2 * theme::Margin - theme::ButtonHeight});
  theme::QuietButton(removes, "RemoveRed", "No red", &master, &kit::DemoGridSceneMaster::RemoveRedEntries);
  theme::QuietButton(removes, "RemoveGreen", "No green", &master, &kit::DemoGridSceneMaster::RemoveGreenEntries);
  theme::QuietButton(removes, "RemoveBlue", "No blue", &master, &kit::DemoGridSceneMaster::RemoveBlueEntries);
  // The list starts below both bars, with a margin above, between and beneath them.
  auto& recycler = List(*root, Recycler::Direction::Vertical, 0, 3 * theme::Margin + 2 * theme::ButtonHeight);
  master._recyclerViewObject = &recycler;
  ui._recyclerViewHolder = &recycler;
  master._demoItemTemplate = RowTemplate<kit::DemoGridCellController>({246, 150}, false);
  // Section titles are wide rows without an icon, so their text starts at 32 instead of 140.
  master._demoTitleTemplate = RowTemplate<kit::DemoGridTitleController>({1040, 110}, false, false);
  master._demoSprite = DemoSprite();
  scene.AddRoot(std::move(root)).SetActive(true);
}

void BuildSafeAreaDemo(host::Scene& scene, const host::device::Options&) {
  auto [root, screen] = theme::Screen<kit::SafeAreaDemoScreenBehaviour>("SafeAreaDemo", theme::Layer::Screen);
  // The scaler already sits on the root that theme::Screen returned; the screen component needs it
  // for the size button.
  screen._canvasScaler = root->GetComponent<host::ui::CanvasScaler>();
  Node& safe = root->AddChild("SafeArea");
  safe.Rect().Stretch();
  // The outline and the text column are both children of this node, so they follow whatever area
  // the container gives it.
  safe.AddComponent<SafeArea::SafeAreaContainer>();
  Node& frame = safe.AddChild("Frame");
  frame.Rect().Stretch(12, 12, 12, 12);
  auto& outline = frame.AddComponent<host::ui::Image>();
  // No fill, so just the 6-wide outline shows where the area ends.
  outline.SetColor(host::render::colors::Transparent);
  outline.SetOutline(6, theme::colors::Groups[2]);
  outline.SetRadius(theme::Radius);
  Node& column = theme::VStack(safe, "Column");
  column.Rect().Stretch(theme::Margin * 2, theme::Margin * 2, theme::Margin * 2, theme::Margin * 4);
  theme::Title(column, "Safe area");
  theme::Body(column, "The outline follows the safe area at every reference resolution.");
  theme::PrimaryButton(column, "ChangeCanvasSizeButton", "Change canvas size", &screen,
                       &kit::SafeAreaDemoScreenBehaviour::OnChangeCanvasSizeButtonClicked);
  scene.AddRoot(std::move(root)).SetActive(true);
}

}  // namespace rondix::demo
