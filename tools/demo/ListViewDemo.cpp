/*
 * Builds the static list bench: a clipped viewport, a container inside it that grows with its
 * rows, and a list component on the root that ties the two together. Rows are not created here;
 * the demo component receives two functions that make them, along with the colours to show. The
 * references between the parts are plain pointers within one tree, set before the root is
 * activated.
 */
#include "app/shell/listview/demo/ListViewDemo.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "tools/demo/Demos.h"

namespace rondix::demo {

namespace {

using namespace QUV::Labs::UI::ListView;
namespace lv = QUV::Labs::UI::ListView::Demo;

// Makes a new colour row on each call and hands its ownership to the caller. The view keeps a
// pointer to the image on its own node, so the two live and die together.
host::NodePtr ColorRow() {
  auto row = std::make_unique<host::Node>("ColorItem");
  row->AddComponent<host::ui::LayoutElement>().SetPreferred({-1, 150});
  auto& view = row->AddComponent<lv::ColorItemView>();
  view._image = &row->AddComponent<host::ui::Image>();
  view._image->SetRadius(theme::Radius);
  return row;
}

host::NodePtr FooterRow() {
  auto row = std::make_unique<host::Node>("ColorFooter");
  row->AddComponent<host::ui::LayoutElement>().SetPreferred({-1, theme::ButtonHeight});
  auto& face = row->AddComponent<host::ui::Image>();
  face.SetColor(theme::colors::Surface);
  // A radius of half the height gives the footer fully rounded ends.
  face.SetRadius(theme::ButtonHeight / 2);
  face.SetOutline(3, theme::colors::Edge);
  auto& view = row->AddComponent<lv::ColorFooterView>();
  view._text = &theme::Body(*row);
  view._text->SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  view._text->GetNode().Rect().Stretch();
  return row;
}

}  // namespace

void BuildListViewDemo(host::Scene& scene, const host::device::Options&) {
  auto [root, demo] = theme::Screen<lv::ListViewDemoMainBehaviour>("ListViewDemo", theme::Layer::Screen);
  host::Node& viewport = root->AddChild("Viewport");
  viewport.Rect().Stretch(theme::Margin, theme::Margin, theme::Margin, theme::Margin);
  viewport.AddComponent<host::ui::Image>().SetColor(host::render::colors::Transparent);
  viewport.AddComponent<host::ui::RectMask>();
  host::Node& container = viewport.AddChild("Container");
  // The container spans the viewport's width along one edge, and its pivot lies on that same edge,
  // so added height extends away from it.
  container.Rect().SetAnchors({0, 1}, {1, 1});
  container.Rect().SetPivot({0.5f, 1});
  container.Rect().SetSizeDelta({0, 0});
  auto& column = container.AddComponent<host::ui::VerticalLayoutGroup>();
  column.SetSpacing(theme::Gap);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  auto& fitter = container.AddComponent<host::ui::ContentSizeFitter>();
  // Only the height follows the rows. The width stays with the anchors, which already tie it to
  // the viewport.
  fitter.SetFit(host::ui::ContentSizeFitter::Fit::Unconstrained, host::ui::ContentSizeFitter::Fit::PreferredSize);
  auto& scroll = viewport.AddComponent<host::ui::ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetContent(&container.Rect());

  auto& list = root->AddComponent<StaticListView>();
  // The list, the scroll area and the fitter must all refer to this one container, or the scrolled
  // content and the filled one would differ.
  list.InternalScrollRect = &scroll;
  list.InternalTransform = &container;
  list.ContentSizeFitter = &fitter;
  list.ViewPortRectTransform = &viewport.Rect();
  demo._listView = &list;
  // The function itself is stored, not a row, so each call can supply a fresh one.
  demo._itemTemplate = ColorRow;
  demo._footerTemplate = FooterRow;
  for (int i = 0; i < 18; ++i) {
    const int round = i / 6;  // each round of the six hues is fainter
    // The hue repeats every six entries while the alpha falls from 1 to 0.88 and 0.76: entry 13 is
    // the second hue at 0.76. `Groups` must hold at least six colours.
    demo._colors.push_back(theme::colors::Groups[i % 6].WithAlpha(1.0f - 0.12f * static_cast<float>(round)));
  }
  scene.AddRoot(std::move(root)).SetActive(true);
}

}  // namespace rondix::demo
