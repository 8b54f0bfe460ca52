/*
 * Connects the bottom bar, the tab views and the shared services while the catalogue is in use.
 * The screen creates its presenter and passes it two events, its own visibility changes and the
 * bar's taps. For a tap the presenter reports it, stops playback and hides the pack list, then
 * calls back into SelectTab, which updates the bar, the safe area and the views. Arriving from the
 * pads also adds a back-key listener, which is dropped when the key is used or the screen starts
 * hiding.
 */
#include "app/catalogue/screen/CatalogueScreen.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/ui-kit/safe-area/AsymmetricSafeArea.h"

#include <stdexcept>

namespace TreskScripts::Catalogue {

using Common::ButtonNavigationEnum;
using Common::ScreenNavigationEnum;
using Screen::TransitionOrientation;
using Screen::Visibility;
using Target = Event::EventEnums::UserTapbarClickedEventTarget;
using Tab = BottomTabBar::Tab;
using QUV::Kit::BaseKit::Utils::Precondition;

CataloguePresenter::CataloguePresenter(CatalogView* view, const CatalogueServices& services)
    : _view(view), _services(services) {
  // The other methods use these pointers without testing them. The optional addBackListener is not
  // in the list and is tested where it is called.
  Precondition::CheckNotNull("CataloguePresenter", view, services.eventManager, services.screenManager,
                             services.previewManager, services.performancePlayer, services.bannerManager,
                             services.amplitudeSender, services.interstitialManager);
}

// The row is looked up first, so an unknown tab throws before anything is reported or stopped.
void CataloguePresenter::OnTabClicked(Tab tab) {
  struct Row {
    Tab tab;
    Target target;
    Event::BottomTabBarTab analytics;
    bool stopPreview, stopRecording;
  };
  // The two flags say what stops on entering a tab. Moving from Records to Catalogue, for example,
  // stops the performance player but leaves a preview alone; Settings stops both.
  static constexpr Row Rows[] = {
      {Tab::Settings, Target::Settings, Event::BottomTabBarTab::Settings, true, true},
      {Tab::Records, Target::MyRecords, Event::BottomTabBarTab::Records, true, false},
      {Tab::Catalogue, Target::Catalog, Event::BottomTabBarTab::Catalogue, false, true},
  };
  const Row* row = nullptr;
  for (const auto& r : Rows)
    if (r.tab == tab) row = &r;
  if (!row) throw std::out_of_range("tabClicked");
  _services.eventManager->SendUserTapbarClickedEvent(row->target);
  _services.amplitudeSender->SendTapBarSwitch(row->analytics);
  if (row->stopPreview) _services.previewManager->StopPreview();
  if (row->stopRecording) _services.performancePlayer->Stop();
  _services.screenManager->HideSamplePackListScreen(ScreenNavigationEnum::CatalogueScreen,
                                                    TransitionOrientation::Right);
  // Selecting a tab on the bar raises no click, so this does not come back here.
  _view->SelectTab(tab);
}

void CataloguePresenter::OnViewVisibilityChanged(const Screen::ScreenVisibilityData& data) {
  switch (data.visibility) {
    case Visibility::Shown:
      _services.bannerManager->Show();
      // Done at Shown and not at Showing, so the pads are hidden only once the catalogue has
      // arrived. Any other origin gets just the banner.
      if (data.origin == ScreenNavigationEnum::FreePad) {
        if (_services.addBackListener) _back = _services.addBackListener([this] { return OnBackPressed(); });
        _services.screenManager->HidePadScreen(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
        _services.interstitialManager->ShowInterstitialIfAppropriate(ButtonNavigationEnum::PadButtonCatalog,
                                                                     [](bool) {});
      }
      return;
    case Visibility::Hiding:
      // Otherwise this listener could still answer the back key while another screen is up.
      _back.Reset();
      _services.performancePlayer->Stop();
      _services.previewManager->StopPreview();
      return;
    case Visibility::Showing:
    case Visibility::Hidden:
      return;
  }
  // Each case returns, so only a value outside the enum gets here.
  throw std::out_of_range("visibility");
}

// The listener goes first, so a second press does not start the same move again. The pads are
// shown before the catalogue is told to hide.
bool CataloguePresenter::OnBackPressed() {
  _back.Reset();
  auto* screens = _services.screenManager;
  screens->ShowPadScreenFree(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screens->HideCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::HideDelayed);
  screens->HideNavigationBottomBar();
  return true;
}

void CatalogueScreen::OnCreate() {
  if (!_services) throw host::ArgumentError("The catalogue screen's template must give it its services");
  ScreenBehaviour::OnCreate();
  // The presenter must exist before the subscriptions below, because both handlers use it
  // unchecked.
  _presenter = std::make_unique<CataloguePresenter>(this, *_services);
  _bottomTabBar = _services->screenManager->GetBottomBar();
  _visibility = VisibilityChanged().Subscribe(
      host::Guard(this, [this](const Screen::ScreenVisibilityData& d) { _presenter->OnViewVisibilityChanged(d); }));
  // With no bar there are no taps to follow, and SelectTab skips the bar too.
  if (_bottomTabBar)
    _tabClicked =
        _bottomTabBar->TabClicked().Subscribe(host::Guard(this, [this](Tab t) { _presenter->OnTabClicked(t); }));
}

// The bar comes from the screen manager and is not owned here, so its event must be released when
// this screen goes.
void CatalogueScreen::OnDestroy() {
  _visibility.Reset();
  _tabClicked.Reset();
}

void CatalogueScreen::SelectTab(Tab tab) {
  struct Row {
    Tab tab;
    bool top, catalogue, records, settings;
  };
  // One row holds the full state for a tab. Records, for example, turns the top safe area on,
  // shows the records view and hides the other two; only the catalogue turns the top area off.
  static constexpr Row Rows[] = {
      {Tab::Catalogue, false, true, false, false},
      {Tab::Records, true, false, true, false},
      {Tab::Settings, true, false, false, true},
  };
  const Row* row = nullptr;
  for (const auto& r : Rows)
    if (r.tab == tab) row = &r;
  if (!row) throw std::out_of_range("selectedTab");
  if (_bottomTabBar) _bottomTabBar->SetSelectedTab(tab);
  if (_asymSafeArea) _asymSafeArea->SetTopEnabled(row->top);
  // A tab view the template did not set is passed over.
  auto apply = [](TabBehaviour* view, bool show) {
    if (!view) return;
    if (show)
      view->Show();
    else
      view->Hide();
  };
  apply(_catalogueTabView, row->catalogue);
  apply(_recordsTabView, row->records);
  apply(_settingsTabView, row->settings);
}

}  // namespace TreskScripts::Catalogue
