/*
 * Adds debug entries to the console if the constructor finds that the device qualifies, and
 * otherwise registers nothing. The entries act on objects looked up when they are used (the ads
 * manager, the pad scene's managers, the pad screen), so the panel can be built before those
 * exist. Three switches keep their state in members and start each run switched off, while the
 * longest-text mode lives in the preferences and outlasts the run.
 */
#include "app/root/debug/AdminPanel.h"

#include "app/lessons/score/LessonScoreManager.h"
#include "app/pads/screen/PadScreen.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Log.h"
#include "host/device/DebugConsole.h"
#include "host/device/Dialog.h"
#include "host/io/Preferences.h"
#include "host/scene/Scene.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <string>

namespace GorrinScripts::AdminPanel {

namespace {

namespace console = host::device::DebugConsole;
using TreskScripts::ApplicationPackage::ApplicationGraph;
using TreskScripts::PadScene::PadSceneGraph;

// Looked up at each use, because the graph builder creates this panel near the start of its work
// and the ads manager near the end. An action used in between raises an error instead of following
// a null pointer.
QUVKits::AdsManager::Manager::IAdsManager& Ads() {
  auto* ads = ApplicationGraph::GetAdsManager();
  if (!ads) throw host::InvalidOperation("The ads manager is not built yet");
  return *ads;
}

// The pad screen among the loaded scenes' objects, or null.
TreskScripts::Pad::PadScreen* FindPadScreen() {
  for (const auto& scene : host::SceneManager::Get().Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i)
      if (auto* screen = scene->Root(i).GetComponentInChildren<TreskScripts::Pad::PadScreen>(true)) return screen;
  return nullptr;
}

void Add(std::string_view name, std::function<void()> action, std::string_view category) {
  console::AddAction(std::string(name), std::move(action), std::string(category), 0);
}

void AddToggle(std::string_view name, std::function<bool()> read, std::function<void(bool)> write,
               std::string_view category) {
  console::AddToggle(std::string(name), std::move(read), std::move(write), std::string(category), 0);
}

}  // namespace

AdminPanel::AdminPanel(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager) {
  // The null test comes first, so a panel without a device manager stays closed and asks nothing
  // of it.
  _open = deviceManager &&
          (deviceManager->IsEditor() || deviceManager->GetDeviceCountryCode() == std::string(DEBUG_COUNTRY_CODE));
  if (!_open) return;
  auto& prefs = host::io::Preferences::Shared();
  // Written only when the key is absent, so a choice made in an earlier run is kept.
  if (!prefs.HasKey(USE_LONGEST_LOCALIZATION_KEY)) prefs.SetInt(USE_LONGEST_LOCALIZATION_KEY, 0);
  SetupAdminConfig();
}

bool AdminPanel::ShouldUseLongestLocalization() {
  // Only 1 means on; a missing key reads as 0, so the answer also holds on devices where the panel
  // is closed and never wrote the key.
  return host::io::Preferences::Shared().GetInt(USE_LONGEST_LOCALIZATION_KEY, 0) == 1;
}

void AdminPanel::SetupAdminConfig() {
  Add("Display Banner", [] { Ads().DisplayBanner(); }, CATEGORY_ADS);
  Add("Hide Banner", [] { Ads().HideBanner(); }, CATEGORY_ADS);
  // The result callbacks here and below are empty because nothing in the panel depends on how an
  // ad ended.
  Add("Try Interstitial", [] { Ads().TryToDisplayInterstitial([](bool) {}); }, CATEGORY_ADS);
  Add("Force Interstitial", [] { Ads().ForceDisplayInterstitial([](bool) {}); }, CATEGORY_ADS);
  Add("Display Rewarded", [] { Ads().DisplayRewardedVideo([](auto) {}); }, CATEGORY_ADS);
  Add("Display Debugger", [] { Ads().DisplayPublisherDebugger(); }, CATEGORY_ADS);
  // The panel lives as long as the application graph, which outlives the console's options.
  AddToggle(
      "All lessons unlocked", [this] { return _lessonsUnlocked; }, [this](bool v) { SetLessonsUnlocked(v); },
      CATEGORY_UNLOCK);
  AddToggle(
      "Show green screen", [this] { return _greenScreenVisibility; }, [this](bool v) { SetGreenScreenVisibility(v); },
      CATEGORY_UA);
  AddToggle(
      "Show screen clicks", [this] { return _clickScreenVisibility; }, [this](bool v) { SetClickScreenVisibility(v); },
      CATEGORY_UA);
  // Reads the preference instead of a member, so the switch shows the choice saved in an earlier
  // run.
  AddToggle(
      "Use longest localizations", [this] { return ShouldUseLongestLocalization(); },
      [](bool v) { SetUseLongestLocalization(v); }, CATEGORY_SYSTEM);
}

void AdminPanel::SetLessonsUnlocked(bool value) {
  _lessonsUnlocked = value;
  PadSceneGraph::GetLessonScoreManager()->AdminSetLockState(value);
}

void AdminPanel::SetGreenScreenVisibility(bool value) {
  _greenScreenVisibility = value;
  // Searched for at each change, since a pointer kept from an earlier call could outlive the scene
  // that owns the screen.
  if (auto* screen = FindPadScreen())
    screen->SetGreenScreenVisibility(value);
  else
    host::log::Error("Could not find PadScreen !");
}

void AdminPanel::SetClickScreenVisibility(bool value) {
  _clickScreenVisibility = value;
  auto* screens = PadSceneGraph::GetScreenManager();
  value ? screens->DisplayClickScreen() : screens->HideClickScreen();
}

void AdminPanel::SetUseLongestLocalization(bool value) {
  // Saved before the dialog appears, so the choice is stored however the user leaves it. The graph
  // builder reads it once, when it creates the localization manager, hence the request to restart.
  host::io::Preferences::Shared().SetInt(USE_LONGEST_LOCALIZATION_KEY, value ? 1 : 0);
  host::device::ShowDialog({"Localization change",
                            "You just changed the language localization settings. Restart the application for the "
                            "changes to take effect.",
                            "OK", std::nullopt},
                           [](host::device::DialogChoice) {});
}

}  // namespace GorrinScripts::AdminPanel
