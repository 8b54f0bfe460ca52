/*
 * Builds the three-tab bar on a canvas of its own and keeps the look of its tabs in step with the
 * selected one. The template creates the nodes, stores pointers to them in the component and wires
 * the buttons; OnCreate then fits the canvas to a 4:3 screen and marks the catalogue tab. A tap
 * leaves through the TabClicked event and changes nothing here by itself: the bar changes when its
 * owner answers with SetSelectedTab.
 */
#include "app/catalogue/screen/BottomTabBar.h"

#include "app/catalogue/look/CatalogueLook.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/render/Fonts.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <array>
#include <cmath>

namespace TreskScripts::Catalogue {

using namespace host;
namespace colors = theme::colors;

// The 4:3 test here and the one behind k in the template must stay the same: this one switches the
// canvas reference, that one scales the sizes drawn on it. With only one of them the strip would
// no longer match the space the screens leave free.
void BottomTabBar::OnCreate() {
  if (_deviceManager && _deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3)
    if (auto* scaler = GetNode().GetComponent<ui::CanvasScaler>())
      scaler->SetReferenceResolution(TreskScripts::Utils::TabletUtils::CanvasResolutionReference);
  _currentTab = Tab::Catalogue;
  SetSelectedTab(Tab::Catalogue);
}

// Sets all three tabs anew on each call and raises no event, so a TabClicked handler can call it
// without a loop. Null controls are skipped one by one.
void BottomTabBar::SetSelectedTab(Tab tab) {
  struct Row {
    Tab tab;
    ui::Button* button;
    ui::Text* icon;
    ui::Text* label;
  };
  const std::array<Row, 3> rows{{{Tab::Catalogue, _tabCatalogue, _catalogueTabIconOn, _catalogueTabLabel},
                                 {Tab::Records, _tabRecords, _myMusicTabIconOn, _myMusicTabLabel},
                                 {Tab::Settings, _tabSettings, _settingsTabIconOn, _settingsTabLabel}}};
  for (const auto& r : rows) {
    bool selected = r.tab == tab;
    // The catalogue tab stays tappable: tapping it again brings the pack list back to the catalogue.
    if (r.button) r.button->SetInteractable(r.tab == Tab::Catalogue || !selected);
    // The icon keeps its own colour and only its opacity changes, while the label takes its whole
    // colour from the two public fields. Changing those fields therefore does not touch the icons.
    if (r.icon) r.icon->SetColor(r.icon->color().WithAlpha(selected ? 1.f : 0.5f));
    if (r.label) r.label->SetColor(selected ? ActiveTabColor : InactiveTabColor);
  }
  // The click handlers compare with this value, so a tap alone does not move the selection.
  _currentTab = tab;
}

// Switches the canvas and not the node, so the selected tab is kept while the bar is hidden.
void BottomTabBar::SetVisible(bool visible) {
  if (_canvas) _canvas->SetEnabled(visible);
}

NodePtr BottomTabBarTemplate(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                             const QUV::Kit::LocalizationKit::ILocalizationManager* localization, bool tablet) {
  auto root = theme::ScreenRoot("BottomTabBar", theme::Layer::Screen, tablet);
  // On 4:3 screens the bar takes the tablet canvas, whichever template it was built from (OnCreate), and the
  // screens above it draw a phone's units at the tablet's scale: the bar's sizes grow by that scale, so its
  // labels read as on a phone and it covers exactly what those screens leave free.
  const bool wide = deviceManager && deviceManager->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3;
  const float k = wide ? theme::TabletScale : 1.f;
  // Above the catalogue, below the screens that cover the whole window.
  root->GetComponent<ui::Canvas>()->SetSortingOrder(theme::SortingOrder(theme::Layer::Cover) - 10);
  auto& bar = root->AddComponent<BottomTabBar>();
  bar._canvas = root->GetComponent<ui::Canvas>();
  bar._deviceManager = deviceManager;
  // A screen root paints the ground everywhere; the bar only paints its own strip.
  if (Node* ground = root->Find("Ground")) ground->SetActive(false);

  Node& strip = root->AddChild("Bar");
  // Anchored and pivoted at the bottom edge, the strip grows upward from it: 210 units when k is
  // 1.
  strip.Rect().SetAnchors({0, 0}, {1, 0});
  strip.Rect().SetPivot({0.5f, 0});
  strip.Rect().SetSizeDelta({0, BottomTabBarHeight * k});
  auto& bg = strip.AddComponent<ui::Image>();
  bg.SetColor(colors::Ground.WithAlpha(0.97f));
  Node& line = strip.AddChild("Edge");
  line.Rect().SetAnchors({0, 1}, {1, 1});
  line.Rect().SetPivot({0.5f, 1});
  line.Rect().SetSizeDelta({0, 3 * k});
  line.AddComponent<ui::Image>().SetColor(colors::Edge);

  struct Spec {
    const char* name;
    const char* icon;
    const char* key;
    void (BottomTabBar::*click)();
    // These three are addresses of the bar's own pointer fields; the loop fills the fields through
    // them, which is how SetSelectedTab later finds the controls.
    ui::Button** button;
    ui::Text** iconText;
    ui::Text** label;
  };
  // The order here is the order on screen from left to right. The loop and the widths in thirds
  // count on exactly three entries.
  const Spec specs[] = {
      {"CatalogueTab", "library_music", "tab_catalogue", &BottomTabBar::OnCatalogueTabClicked, &bar._tabCatalogue,
       &bar._catalogueTabIconOn, &bar._catalogueTabLabel},
      {"RecordsTab", "graphic_eq", "tab_records", &BottomTabBar::OnRecordsTabClicked, &bar._tabRecords,
       &bar._myMusicTabIconOn, &bar._myMusicTabLabel},
      {"SettingsTab", "tune", "tab_settings", &BottomTabBar::OnSettingsTabClicked, &bar._tabSettings,
       &bar._settingsTabIconOn, &bar._settingsTabLabel},
  };
  for (int i = 0; i < 3; ++i) {
    const Spec& s = specs[i];
    Node& tab = strip.AddChild(s.name);
    // Tab 1, for example, spans 1/3 to 2/3 of the strip, and the zero offsets leave no gap between
    // neighbours.
    tab.Rect().SetAnchors({i / 3.f, 0}, {(i + 1) / 3.f, 1});
    tab.Rect().SetOffsetMin({0, 0});
    tab.Rect().SetOffsetMax({0, 0});
    auto& hit = tab.AddComponent<ui::Image>();
    hit.SetColor(render::colors::Transparent);
    auto& icon = Look::Label(tab, "Icon", s.icon, 76 * k, 400, colors::White, render::TextAlign::Center);
    auto style = icon.style();
    // The icon is a text naming a glyph, such as "tune", so it needs the icon family to be drawn
    // as a picture.
    style.family = std::string(render::fonts::Icons);
    icon.SetStyle(style);
    icon.GetNode().Rect().SetAnchors({0, 0.5f}, {1, 1});
    // With k at 1 the strip's middle lies at 105, so the icon runs from 99 up to 186 and the label
    // below from 30 up to 99: they meet but do not overlap.
    icon.GetNode().Rect().SetOffsetMin({0, -6 * k});
    icon.GetNode().Rect().SetOffsetMax({0, -24 * k});
    // Without a localization manager the key itself is shown.
    std::string text = localization ? localization->GetLocalizedValue(s.key) : std::string(s.key);
    auto& label = Look::Label(tab, "Label", text, 34 * k, 600, colors::White, render::TextAlign::Center);
    label.GetNode().Rect().SetAnchors({0, 0}, {1, 0.5f});
    label.GetNode().Rect().SetOffsetMin({8 * k, 30 * k});
    label.GetNode().Rect().SetOffsetMax({-8 * k, -6 * k});
    auto& button = tab.AddComponent<ui::Button>();
    button.SetTargetGraphic(&hit);
    Look::Keep(tab, button.OnClick().Subscribe(theme::Call(&bar, s.click)));
    *s.button = &button;
    *s.iconText = &icon;
    *s.label = &label;
  }
  return root;
}

}  // namespace TreskScripts::Catalogue
