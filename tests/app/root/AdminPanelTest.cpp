/*
 * Builds the panel from chosen device facts and reads what an open gate leaves behind in the debug
 * console's options and the stored preferences. Start replaces the host over the same temporary
 * folders, so console options begin afresh while preferences carry over to the next host. Start
 * has to come before Make, which installs the facts on the running host and then builds the panel.
 */
#include "app/root/debug/AdminPanel.h"

#include "host/device/DebugConsole.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Preferences.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using GorrinScripts::AdminPanel::AdminPanel;
namespace console = host::device::DebugConsole;

struct AdminPanelTest : testing::Test {
  rondix::test::TempDir home;
  std::optional<rondix::test::SimulatedHost> sim;

  // A new start of the application: a new host over the same folders.
  void Start() {
    sim.reset();
    sim.emplace();
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
  }

  std::unique_ptr<AdminPanel> Make(std::string locale, bool editor) {
    host::device::DeviceInfo facts;
    facts.locale = std::move(locale);
    facts.editor = editor;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    return std::make_unique<AdminPanel>(devices.get());
  }
  // The panel gets a raw pointer, so the fixture owns the manager; another Make replaces it, and
  // an earlier panel must not be used after that.
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
};

TEST_F(AdminPanelTest, TheGateOpensOnlyInTheEditorOrTheDebugCountry) {
  struct Case {
    const char* locale;
    bool editor;
    bool open;
  };
  for (const Case c : {Case{"de-DE", false, false}, Case{"en-QZ", false, true}, Case{"fr-FR", true, true}}) {
    Start();  // options live as long as their host
    auto panel = Make(c.locale, c.editor);
    EXPECT_EQ(panel->IsOpen(), c.open) << c.locale;
    EXPECT_EQ(console::OptionCount(), c.open ? 10 : 0) << c.locale;
    EXPECT_EQ(host::io::Preferences::Shared().HasKey(AdminPanel::USE_LONGEST_LOCALIZATION_KEY), c.open) << c.locale;
    // Preferences outlive the host, so without this the key written in the en-QZ round would
    // satisfy the fr-FR round even if its panel wrote nothing.
    host::io::Preferences::Shared().DeleteAll();
    Start();
  }
}

TEST_F(AdminPanelTest, TheLongestTextModeIsKeptForTheNextStart) {
  Start();
  auto panel = Make("en-QZ", false);
  EXPECT_FALSE(panel->ShouldUseLongestLocalization());
  host::io::Preferences::Shared().SetInt(AdminPanel::USE_LONGEST_LOCALIZATION_KEY, 1);
  Start();
  EXPECT_TRUE(Make("de-DE", false)->ShouldUseLongestLocalization());  // answered whether the gate is open or not
}

}  // namespace
