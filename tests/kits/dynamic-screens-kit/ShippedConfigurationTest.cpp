// The configurations kept in the sources: each file they name is there and reads, and the onboarding suits the app.
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/sync/AppManifest.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace QUV::Kit::DynamicScreens {
namespace {

using rondix::test::TempDir;

// The page files of a container, in the order it shows them; empty names are absent pages.
std::vector<std::string> PagesOf(const PageContainerRecord& record) {
  // A container is either one page or a set of steps between a background and a foreground page.
  // Each step can name a moving and a static page.
  if (const auto* single = std::get_if<PageContainerSingle>(&record)) return {single->page_filename};
  const auto& horizontal = std::get<PageContainerHorizontal>(record);
  std::vector<std::string> pages{horizontal.background_page_filename, horizontal.foreground_page_filename};
  for (const auto& step : horizontal.step_by_step_pages) {
    pages.push_back(step.moving_page_filename);
    pages.push_back(step.static_page_filename);
  }
  return pages;
}

// Every view of every page of every container of the configuration, for both orientations.
std::vector<UiElementDescription> EveryView(const std::filesystem::path& folder) {
  std::vector<UiElementDescription> views;
  // The folder is read once per orientation and the views of both passes go into one list, so a
  // page used by both is counted twice. The totals in the last test rely on this.
  for (const bool landscape : {false, true}) {
    // A fresh cache for each pass, so that the second parser cannot read what the first one
    // unpacked.
    TempDir cache;
    ConfigurationParser parser(cache.Path(), [landscape] { return landscape; });
    parser.UnzipRawDownload(rondix::test::ArchiveOf(folder).Bytes());
    const auto configuration = parser.ParseDynamicConfiguration();
    EXPECT_TRUE(configuration) << folder;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded above and the function leaves here by hand.
    if (!configuration) return views;
    for (const auto& graph : configuration->navigation_graphs) {
      // The root of each graph, and below it each target, must lead to a container that the
      // configuration lists; otherwise a button could point nowhere.
      EXPECT_TRUE(configuration->FindPageContainer(graph.root_page_container_uuid)) << graph.uuid;
      for (const auto& [target, uuid] : graph.navigation_target_to_page_container_uuid) {
        EXPECT_TRUE(configuration->FindPageContainer(uuid)) << target;
      }
    }
    for (const auto& container : configuration->page_containers) {
      const auto record = parser.ParsePageContainer(container.filename);
      // The uuid is written both in the configuration's list and in the container's own file, and
      // the two must agree.
      EXPECT_EQ(Common(*record).uuid, container.uuid);
      for (const auto& file : PagesOf(*record)) {
        if (file.empty()) continue;
        if (const auto page = parser.ParsePage(file)) views.insert(views.end(), page->views.begin(), page->views.end());
      }
    }
  }
  return views;
}

TEST(ShippedConfigurations, EveryNamedFileIsThereAndReads) {
  for (const auto& folder :
       {rondix::test::FullConfigurationFolder(), rondix::test::SourceDir() / "content/onboarding"}) {
    EXPECT_FALSE(EveryView(folder).empty()) << folder;
  }
}

TEST(ShippedConfigurations, TheFullOneUsesEveryViewKindAndAction) {
  std::set<std::string> kinds, actions;
  for (const auto& view : EveryView(rondix::test::FullConfigurationFolder())) {
    kinds.insert(view.type);
    // Actions are collected from buttons only, and a button without one adds nothing.
    if (view.type == "button" && view.typeParameters.action) actions.insert(*view.typeParameters.action);
  }
  // The sets must match exactly: a kind that disappears from the configuration fails the test, and
  // so does a new one until it is added here.
  EXPECT_EQ(kinds, (std::set<std::string>{"label", "textfield", "button", "checkbox", "image", "video", "view",
                                          "slideIndicator", "customView", "particles"}));
  EXPECT_EQ(actions,
            (std::set<std::string>{"continue", "open_view", "leave", "return_app", "open_url", "login", "register",
                                   "apple_sign_in", "facebook_sign_in", "setContextualStates", "app_action"}));
}

TEST(ShippedConfigurations, TheOnboardingSuitsTheApp) {
  const auto folder = rondix::test::SourceDir() / "content/onboarding";
  TempDir cache;
  ConfigurationParser parser(cache.Path(), [] { return false; });
  parser.UnzipRawDownload(rondix::test::ArchiveOf(folder).Bytes());
  // Describes an app that offers the placement in portrait and provides the onboarding cross, the
  // custom view counted further down.
  const AppManifest manifest({AppPlacement("RDX#app_launch#onboarding", {"orientation_portrait"})},
                             {"embedded_ui_element_id_onboarding_cross"}, Orientation::Portrait, {}, "id",
                             BaseKit::Devices::DeviceTarget::Android, "en-US", "1.0.0", "android_18_9");
  // Compatibility is checked with the portrait parser only; the counts below cover both
  // orientations.
  EXPECT_TRUE(AreConfigurationAndApplicationCompatible(parser.ParseDynamicConfiguration().get(), manifest));
  EXPECT_TRUE(parser.GetNavigationGraphForPlacement("RDX#app_launch#onboarding"));

  int continues = 0, crosses = 0;
  for (const auto& view : EveryView(folder)) {
    // Each condition adds 0 or 1. A view without an action compares unequal to "continue" and adds
    // nothing, and so does a button that goes by another name.
    continues += view.name == "OnboardingContinue" && view.typeParameters.action == "continue";
    crosses += view.type == "customView" && view.typeParameters.id == "onboarding_cross";
  }
  EXPECT_EQ(continues, 6) << "one on each of three slides, in both orientations";
  // One cross per orientation.
  EXPECT_EQ(crosses, 2);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
