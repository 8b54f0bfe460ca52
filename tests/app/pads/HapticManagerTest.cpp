/*
 * Checks which haptic calls reach the device SDK, by platform and by the stored on/off preference.
 * Each test sets up a simulated host and a preferences file, drives a HapticManager, and then
 * reads the record of calls kept by host::sdk::Haptics. The counts are exact, so they rely on that
 * record being empty when a case begins.
 */
#include "app/pads/haptics/HapticManager.h"
#include "host/core/Errors.h"
#include "host/io/Preferences.h"
#include "host/sdk/Haptics.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

using GorrinScripts::Haptics::HapticManager;
using GorrinScripts::Haptics::HapticPreset;
using QUV::Kit::BaseKit::RuntimeType;
using Kind = host::sdk::Haptics::Record::Kind;

namespace {

// Five calls that make six records where vibration is on: Update leaves two, a level and a
// frequency shift.
void PlayEverything(HapticManager& haptics) {
  haptics.Play(HapticPreset::LightImpact);
  haptics.Play(HapticPreset::HeavyImpact);
  haptics.Play(0.5f, 0.25f, 1.5f);
  haptics.Update(0.8f, 0.1f);
  haptics.Stop();
}

}  // namespace

TEST(Haptics, OnlyAnEnabledIosDeviceVibrates) {
  struct Case {
    RuntimeType runtime;
    // Absent and 1 both count as on; the other values tried, 0 and 2, count as off.
    std::optional<int> stored;  // the preference, none when absent
    // Kept apart from `vibrates`: Android and the editor report enabled and still make no record.
    bool enabled;
    bool vibrates;
  } cases[] = {
      {RuntimeType::Android, std::nullopt, true, false},
      {RuntimeType::Android, 1, true, false},
      {RuntimeType::Editor, std::nullopt, true, false},
      {RuntimeType::Ios, std::nullopt, true, true},
      {RuntimeType::Ios, 1, true, true},
      {RuntimeType::Ios, 0, false, false},
      {RuntimeType::Ios, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.runtime) << " " << c.stored.value_or(-1));
    rondix::test::TempDir dir;
    rondix::test::SimulatedHost sim;
    host::io::Preferences prefs(dir / "prefs.json");
    if (c.stored) prefs.SetInt(HapticManager::ENABLE_HAPTICS_KEY, *c.stored);
    HapticManager haptics(c.runtime, &prefs);
    EXPECT_EQ(haptics.IsEnabled(), c.enabled);
    PlayEverything(haptics);
    const auto& records = host::sdk::Haptics::Get().Records();
    if (!c.vibrates) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    // Fatal, because the lines below index up to records[5].
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].preset, host::sdk::Haptics::Preset::LightImpact);
    EXPECT_EQ(records[1].preset, host::sdk::Haptics::Preset::HeavyImpact);
    EXPECT_EQ(records[2].kind, Kind::Constant);
    EXPECT_EQ((std::array{records[2].a, records[2].b, records[2].c}), (std::array{0.5f, 0.25f, 1.5f}));
    EXPECT_EQ(records[3].kind, Kind::Level);
    EXPECT_EQ(records[3].a, 0.8f);
    EXPECT_EQ(records[4].kind, Kind::FrequencyShift);
    EXPECT_EQ(records[5].kind, Kind::Stop);
  }
}

TEST(Haptics, TheSwitchIsStoredAndABadPresetIsRefusedOnEveryPlatform) {
  rondix::test::TempDir dir;
  rondix::test::SimulatedHost sim;
  host::io::Preferences prefs(dir / "prefs.json");
  HapticManager ios(RuntimeType::Ios, &prefs);
  ios.SetEnabled(false);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(prefs.GetInt(HapticManager::ENABLE_HAPTICS_KEY, -1), 0);
  ios.Play(HapticPreset::MediumImpact);
  EXPECT_TRUE(host::sdk::Haptics::Get().Records().empty());
  ios.SetEnabled(true);
  EXPECT_EQ(prefs.GetInt(HapticManager::ENABLE_HAPTICS_KEY, -1), 1);
  ios.Play(HapticPreset::MediumImpact);
  // One record: the play made while switched off was dropped, not held back until the switch came
  // on.
  ASSERT_EQ(host::sdk::Haptics::Get().Records().size(), 1u);
  EXPECT_EQ(host::sdk::Haptics::Get().Records()[0].preset, host::sdk::Haptics::Preset::MediumImpact);

  HapticManager android(RuntimeType::Android, &prefs);
  try {
    // The preset is checked even where nothing would vibrate, so a bad value shows up on Android
    // too.
    android.Play(static_cast<HapticPreset>(3));
    ADD_FAILURE() << "no error";
  } catch (const host::ArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find("hapticPreset"), std::string::npos);
  }
}
