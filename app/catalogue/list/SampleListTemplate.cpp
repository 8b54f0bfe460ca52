/*
 * Builds the node tree of the pack list screen: a header with back button and title above a
 * scrolling, masked grid of pack cells. Build makes each node, sets its rectangle and then hands
 * the screen behaviour the parts it works with: the title, the recycler and a factory for cells.
 * The two public templates differ only in the tablet flag, which decides the cell width and the
 * scale of the content.
 */
#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/catalogue/list/SampleListScreenBehavior.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

namespace TreskScripts::SampleList {

using namespace host;
namespace Look = Catalogue::Look;
namespace Recycler = QUV::Kit::UiKit::Recycler;
namespace colors = theme::colors;

namespace {

NodePtr Build(const Catalogue::CatalogueServices& services, bool tablet) {
  // A tablet's canvas (the screen would take it when made in any case) holds the screen in a phone's units at
  // its own scale (theme::PhoneUnits), so type reads as on a phone; the wider page is a grid of four columns that fills
  // its width.
  constexpr float header = 200, gap = 40, columns = 4;
  constexpr float tabletWidth = theme::TabletReference.x / theme::TabletScale;
  // On a tablet the two margins and the three gaps of 40 (120 in all) come off the width, and four
  // cells share the rest. On a phone the cell is a fixed 340.
  const float cell = tablet ? (tabletWidth - 2 * theme::Margin - (columns - 1) * gap) / columns : 340;
  auto [root, screen] =
      Screens::HiddenScreen<SampleListScreenBehavior>("SampleListScreenBehavior", theme::Layer::Screen, tablet);
  // Only the address is kept, so the services must outlive the screen.
  screen._services = &services;
  Node& content = theme::PhoneUnits(theme::ScreenContent(*root), tablet);

  Node& top = content.AddChild("Header");
  top.Rect().SetAnchors({0, 1}, {1, 1});
  top.Rect().SetPivot({0.5f, 1});
  top.Rect().SetSizeDelta({0, header});
  auto& back = Look::RoundIconButton(top, "BackButton", "arrow_back", 120, colors::Quiet.WithAlpha(0.18f),
                                     colors::White, Guard(&screen, [&screen] { screen.OnBackClicked(); }));
  back.GetNode().Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  back.GetNode().Rect().SetPivot({0, 0.5f});
  back.GetNode().Rect().SetAnchoredPosition({theme::Margin, -10});
  auto& title = Look::Label(top, "Title", "", 64, 800, colors::White);
  title.GetNode().Rect().SetAnchors({0, 0}, {1, 1});
  // The title starts 150 past the margin: 120 for the back button and 30 of space.
  title.GetNode().Rect().SetOffsetMin({theme::Margin + 150, 0});
  // Taking 20 off the top puts the middle of the 180 high box at 90, which is 10 below the
  // header's middle, level with the back button's offset of -10.
  title.GetNode().Rect().SetOffsetMax({-theme::Margin, -20});
  screen._title = &title;

  Node& list = content.AddChild("PackGrid");
  list.Rect().SetPivot({0, 1});
  // Leaves the header's 200 free above the grid and the tab bar's height free below it.
  list.Rect().Stretch(0, Catalogue::BottomTabBarHeight, 0, header);
  auto& mask = list.AddComponent<ui::RectMask>();
  list.AddComponent<ui::Image>().SetColor(render::colors::Transparent);
  Node& cells = list.AddChild("Content");
  cells.Rect().SetAnchors({0, 1}, {1, 1});
  cells.Rect().SetPivot({0, 1});
  cells.Rect().SetSizeDelta({0, 0});
  auto& scroll = list.AddComponent<ui::ScrollRect>();
  scroll.SetContent(&cells.Rect());
  auto& recycler = list.AddComponent<Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = Recycler::Direction::Vertical;
  recycler._settings.margin = static_cast<int>(gap);
  recycler._settings.startMargin = 24;
  recycler._settings.endMargin = 64;
  recycler._settings.sideMargins = true;
  recycler._settings.maxElementsPerEntryGroup = 0;
  recycler._scrollRect = &scroll;
  recycler._mask = &mask;
  screen._recyclerViewBehaviour = &recycler;
  // The width is captured by value because the factory is called after Build has returned.
  screen._samplePackItemTemplate = [cell] { return SamplePackItem::SamplePackItemTemplate(cell); };
  return std::move(root);
}

}  // namespace

NodePtr SampleListTemplate(const Catalogue::CatalogueServices& services) { return Build(services, false); }
NodePtr SampleListTabletTemplate(const Catalogue::CatalogueServices& services) { return Build(services, true); }

}  // namespace TreskScripts::SampleList
