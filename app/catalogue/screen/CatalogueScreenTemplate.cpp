/*
 * Assembles the catalogue screen's node tree and hands its parts to the components that drive
 * them. Build creates the hidden screen, a safe area in phone units and a body that ends above the
 * bottom bar, then places the catalogue, records and settings tabs in that body. All three tabs
 * share one header height and title style. The services are kept by address, in the screen and in
 * the factories for list entries, so they have to live as long as the screen does.
 */
#include "app/catalogue/banner/CatalogueBannerTemplate.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/catalogue/player/PadPlayer.h"
#include "app/catalogue/row/CatalogueHorizontalRowView.h"
#include "app/catalogue/screen/CatalogueScreen.h"
#include "app/catalogue/tab/CatalogueTabView.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/shell/settings/SettingsScreen.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"
#include "kits/ui-kit/safe-area/AsymmetricSafeArea.h"

namespace TreskScripts::Catalogue {

using namespace host;
namespace Recycler = QUV::Kit::UiKit::Recycler;
namespace colors = theme::colors;

namespace {

// Canvas units. Header is the space kept free above each tab's content, PlayerHeight the space
// kept free below the catalogue list.
constexpr float Header = 180, PlayerHeight = 150;

// Falls back to the key itself when there is no localization manager.
std::string Text(const CatalogueServices& services, const char* key) {
  return services.localizationManager ? services.localizationManager->GetLocalizedValue(key) : std::string(key);
}

// Hangs from the parent's top edge: the title box starts 40 units down and ends at Header, so it
// is 140 high and stops where the content starts.
ui::Text& HeaderTitle(Node& parent, const std::string& text) {
  auto& title = Look::Label(parent, "HeaderTitle", text, 76, 800, colors::White);
  title.GetNode().Rect().SetAnchors({0, 1}, {1, 1});
  title.GetNode().Rect().SetPivot({0, 1});
  title.GetNode().Rect().SetOffsetMin({theme::Margin, -Header});
  title.GetNode().Rect().SetOffsetMax({-theme::Margin, -40});
  return title;
}

TabBehaviour& CatalogueTab(Node& body, CatalogueScreen& screen, Utils::AsymmetricSafeArea& safeArea,
                           const CatalogueServices& services, bool tablet) {
  Node& tab = body.AddChild("CatalogueTabView");
  tab.Rect().Stretch();
  auto& view = tab.AddComponent<CatalogueTabView>();
  view._parentView = &screen;
  view._safeArea = &safeArea;
  view._services = &services;
  HeaderTitle(tab, Text(services, "catalog_title"));

  Node& list = tab.AddChild("CatalogueList");
  list.Rect().SetPivot({0, 1});
  // The list ends 150 + 32 = 182 units above the body's bottom, which leaves the player its 150
  // and a gap of 32. As the body itself ends 210 above the safe area's bottom, the list ends 392
  // above it.
  list.Rect().Stretch(0, PlayerHeight + 32, 0, Header);
  auto& mask = list.AddComponent<ui::RectMask>();
  list.AddComponent<ui::Image>().SetColor(render::colors::Transparent);
  Node& content = list.AddChild("Content");
  // The content hangs from the list's top at full width and starts with no height of its own.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& scroll = list.AddComponent<ui::ScrollRect>();
  scroll.SetContent(&content.Rect());
  auto& recycler = list.AddComponent<Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = Recycler::Direction::Vertical;
  recycler._settings.margin = 16;
  recycler._settings.endMargin = 48;
  recycler._scrollRect = &scroll;
  recycler._mask = &mask;
  view._recyclerView = &recycler;
  // Entries are as wide as the list is when it is first configured.
  Node* listNode = &list;
  // The width is read when an entry is made, not while the tree is being built, when the list may
  // not have its final size. The captured reference is to the caller's services object, so it
  // stays valid after this function returns.
  view._bannerTemplate = [&services, listNode, tablet] {
    return Banner::CatalogueBannerTemplate(services, listNode->Rect().rect().width, tablet);
  };
  view._rowTemplate = [&services, listNode] {
    return CatalogueHorizontalRow::CatalogueHorizontalRowTemplate(services, listNode->Rect().rect().width);
  };
  // The height passed here must be the one the list's bottom inset was computed from, or the two
  // would overlap or drift apart.
  PadPlayer::PadPlayerTemplate(tab, services, PlayerHeight);
  return view;
}

// The records feature fills the content node; until it does, the tab says so plainly.
TabBehaviour& RecordsTab(Node& body, const CatalogueServices& services) {
  Node& tab = body.AddChild("RecordsTabView");
  tab.Rect().Stretch();
  // Starts hidden because the screen opens on the catalogue tab; SelectTab shows it later.
  tab.SetActive(false);
  auto& view = tab.AddComponent<TabBehaviour>();
  HeaderTitle(tab, Text(services, "records_title"));
  Node& content = tab.AddChild("RecordsTabContent");
  content.Rect().Stretch(0, 0, 0, Header);
  // The builder receives a node that already begins below the title.
  if (services.buildRecordsTab) {
    services.buildRecordsTab(content);
  } else {
    auto& empty = Look::Label(content, "EmptyState", Text(services, "records_empty"), 42, 500, colors::Quiet,
                              render::TextAlign::Center);
    empty.SetWrap(true);
    empty.GetNode().Rect().Stretch(theme::Margin * 2, 0, theme::Margin * 2, 0);
  }
  return view;
}

NodePtr Build(const CatalogueServices& services, bool tablet) {
  // A tablet's canvas (the screen would take it when made in any case) holds the screen in a phone's units at
  // its own scale (theme::PhoneUnits), so type reads as on a phone; the wider page gets a wider, lower banner and rows
  // of larger covers.
  auto [root, screen] = Screens::HiddenScreen<CatalogueScreen>("CatalogueScreen", theme::Layer::Screen, tablet);
  // OnCreate throws when this is null, so it has to be set before the screen is created.
  screen._services = &services;
  Node& content = theme::PhoneUnits(theme::ScreenContent(*root), tablet);

  Node& safe = content.AddChild("SafeArea");
  safe.Rect().Stretch();
  auto& safeArea = safe.AddComponent<Utils::AsymmetricSafeArea>();
  safeArea.SetCanvasScaler(root->GetComponent<ui::CanvasScaler>());
  // Matches the catalogue row in SelectTab, which is the tab shown first; the other tabs turn the
  // top area on.
  safeArea.SetTopEnabled(false);
  screen._asymSafeArea = &safeArea;

  Node& body = safe.AddChild("Body");
  // Keeps the bar's 210 units free at the bottom. The bar lives on another canvas, so nothing else
  // holds the tabs clear of it.
  body.Rect().Stretch(0, BottomTabBarHeight, 0, 0);
  screen._catalogueTabView = &CatalogueTab(body, screen, safeArea, services, tablet);
  screen._recordsTabView = &RecordsTab(body, services);
  GorrinScripts::SettingsScreen::SettingsLinks links;
  // Assigned only when the service exists, so the links otherwise keep their own default.
  if (services.openUrl) links.open = services.openUrl;
  auto& settings = GorrinScripts::SettingsScreen::SettingsTemplate(body, services.deviceManager,
                                                                   services.localizationManager, links);
  screen._settingsTabView = &settings;
  // The third tab is titled by its own name, as the other two are, and its page starts under that title.
  HeaderTitle(settings.GetNode(), Text(services, "tab_settings"));
  // The sheet is found by name; its top moves down by Header to make room for the title added
  // above.
  if (Node* sheet = settings.GetNode().Find("Sheet")) sheet->Rect().Stretch(0, 0, 0, Header);
  // root is a structured binding, which a return statement does not move from by itself, so the
  // move is spelled out.
  return std::move(root);
}

}  // namespace

// Both layouts come from the same tree. The flag reaches the screen's canvas, the phone-unit
// scaling and the banner, while rows adapt through the list width alone.
NodePtr CatalogueScreenTemplate(const CatalogueServices& services) { return Build(services, false); }
NodePtr CatalogueScreenTabletTemplate(const CatalogueServices& services) { return Build(services, true); }

}  // namespace TreskScripts::Catalogue
