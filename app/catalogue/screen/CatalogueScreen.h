#pragma once
// The catalogue screen: the catalogue, records and settings tabs over the bottom tab bar, and the widget
// that leads back to the pads. Its presenter reports tab switches, stops what plays when the user leaves a
// tab or the screen, shows the ad banner and asks for an interstitial when the user comes from the pads.
// Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "app/shell/screens/TabBehaviour.h"

#include <memory>

namespace TreskScripts::Utils {
class AsymmetricSafeArea;
}

namespace TreskScripts::Catalogue {

class CatalogueTabView;
class CataloguePresenter;

class CatalogView {
 public:
  virtual ~CatalogView() = default;
  // std::out_of_range naming "selectedTab" for a value outside the enum.
  virtual void SelectTab(BottomTabBar::Tab tab) = 0;
};

class CataloguePresenter {
 public:
  // ArgumentError for a missing service.
  CataloguePresenter(CatalogView* view, const CatalogueServices& services);
  // std::out_of_range naming "tabClicked" for a value outside the enum.
  void OnTabClicked(BottomTabBar::Tab tab);
  // std::out_of_range naming "visibility" for a value outside the enum.
  void OnViewVisibilityChanged(const Screen::ScreenVisibilityData& data);
  void Destroy() {}

 private:
  // Reached from the pads, the back key leads back to them, as the current pack's bar does; reached otherwise
  // (a later launch opens on the catalogue) it goes on to the quit dialog.
  bool OnBackPressed();

  CatalogView* _view;
  CatalogueServices _services;
  host::Subscription _back;
};

class CatalogueScreen final : public Screen::ScreenBehaviour, public CatalogView {
 public:
  CatalogueScreen() { _screenName = Common::ScreenNavigationEnum::CatalogueScreen; }

  // Set by the template.
  TabBehaviour* _catalogueTabView = nullptr;
  TabBehaviour* _recordsTabView = nullptr;
  TabBehaviour* _settingsTabView = nullptr;
  Utils::AsymmetricSafeArea* _asymSafeArea = nullptr;
  const CatalogueServices* _services = nullptr;

  void SelectTab(BottomTabBar::Tab tab) override;
  CataloguePresenter* Presenter() const { return _presenter.get(); }
  BottomTabBar* Bar() const { return _bottomTabBar; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  BottomTabBar* _bottomTabBar = nullptr;
  std::unique_ptr<CataloguePresenter> _presenter;
  host::Subscription _visibility, _tabClicked;
};

// The catalogue screen, inactive; the services must outlive it. A phone layout and a tablet one.
host::NodePtr CatalogueScreenTemplate(const CatalogueServices& services);
host::NodePtr CatalogueScreenTabletTemplate(const CatalogueServices& services);

}  // namespace TreskScripts::Catalogue
