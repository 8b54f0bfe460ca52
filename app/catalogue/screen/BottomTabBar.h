#pragma once
// The bar at the bottom of the catalogue with its three tabs. It only reports taps; the catalogue screen
// decides what a tab shows and tells the bar which tab is selected. Main thread.
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace host::ui {
class Button;
class Canvas;
class Text;
}  // namespace host::ui
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace TreskScripts::Catalogue {

class BottomTabBar final : public host::Component {
 public:
  enum class Tab { Catalogue = 0, Records = 1, Settings = 2 };

  host::render::Color ActiveTabColor{1, 1, 1, 1};
  host::render::Color InactiveTabColor{1, 1, 1, 0.5f};

  // Set by the template.
  host::ui::Canvas* _canvas = nullptr;
  host::ui::Button* _tabCatalogue = nullptr;
  host::ui::Button* _tabRecords = nullptr;
  host::ui::Button* _tabSettings = nullptr;
  host::ui::Text* _catalogueTabIconOn = nullptr;
  host::ui::Text* _myMusicTabIconOn = nullptr;
  host::ui::Text* _settingsTabIconOn = nullptr;
  host::ui::Text* _catalogueTabLabel = nullptr;
  host::ui::Text* _myMusicTabLabel = nullptr;
  host::ui::Text* _settingsTabLabel = nullptr;
  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager = nullptr;

  host::Event<Tab>& TabClicked() { return _tabClicked; }
  void SetSelectedTab(Tab tab);
  Tab GetActiveTab() const { return _currentTab; }
  void SetVisible(bool visible);
  void OnCatalogueTabClicked() { ClickedUnlessCurrent(Tab::Catalogue); }
  void OnRecordsTabClicked() { ClickedUnlessCurrent(Tab::Records); }
  void OnSettingsTabClicked() { ClickedUnlessCurrent(Tab::Settings); }
  void OnTabClicked(Tab tab) { _tabClicked.Raise(tab); }

 protected:
  void OnCreate() override;

 private:
  void ClickedUnlessCurrent(Tab tab) {
    if (tab != _currentTab) _tabClicked.Raise(tab);
  }

  host::Event<Tab> _tabClicked;
  Tab _currentTab = Tab::Catalogue;
};

// The bar on a canvas of its own, above the screens and below pop-ups; inactive until added.
host::NodePtr BottomTabBarTemplate(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                   const QUV::Kit::LocalizationKit::ILocalizationManager* localization,
                                   bool tablet = false);
// Canvas units the bar covers at the bottom of the phone reference.
inline constexpr float BottomTabBarHeight = 210;

}  // namespace TreskScripts::Catalogue
