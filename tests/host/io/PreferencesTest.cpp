/*
 * Exercises the preference store through real files in temporary folders: values set on one
 * instance are written out and then read by another. Saving happens on destruction or through
 * Save, so the inner scopes decide when the file is complete. The tests also cover damaged files,
 * the instance shared through a Host, and how the cost grows with the number of keys.
 */
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Preferences.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <chrono>

using namespace host::io;

TEST(Preferences, ValuesSurviveARestartWithTheirKinds) {
  rondix::test::TempDir dir;
  {
    Preferences prefs(dir / "prefs.json");
    prefs.SetInt("launches", 3);
    prefs.SetFloat("volume", 1.0f);
    prefs.SetFloat("gain", 0.1f);
    prefs.SetString("app_version_for_last_downloaded_config", "1.4.2");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
  }  // saved on destruction
  Preferences prefs(dir / "prefs.json");
  EXPECT_EQ(prefs.GetInt("launches"), 3);
  EXPECT_EQ(prefs.GetFloat("volume"), 1.0f);
  EXPECT_EQ(prefs.GetFloat("gain"), 0.1f);
  EXPECT_EQ(prefs.GetString("app_version_for_last_downloaded_config"), "1.4.2");
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "another kind reads as the fallback";
  EXPECT_EQ(prefs.GetString("missing", "none"), "none");
  // Keys are written in sorted order, not the order they were set, and each value is wrapped in
  // its kind. That tag keeps 1.0 a float after a restart.
  EXPECT_EQ(ReadFile(dir / "prefs.json"),
            R"({"app_version_for_last_downloaded_config":{"string":"1.4.2"},"gain":{"float":0.1},)"
            R"("launches":{"int":3},"volume":{"float":1.0}})");

  // A key has one kind at a time: setting text replaces the integer, so GetInt now gives its
  // fallback of 7.
  prefs.SetString("launches", "now text");
  EXPECT_EQ(prefs.GetInt("launches", 7), 7);
  prefs.DeleteAll();
  prefs.Save();
  EXPECT_EQ(ReadFile(dir / "prefs.json"), "{}");
}

TEST(Preferences, ADamagedFileGivesEmptyPreferencesAndAWarning) {
  rondix::test::TempDir dir;
  int warnings = 0;
  // The listener captures a local by reference, so it has to be removed before this test returns.
  int listener = host::log::AddListener([&](host::log::Level level, std::string_view) {
    if (level == host::log::Level::Warn) ++warnings;
  });
  // In turn: cut-off text, a top level that is no object, an entry without a kind, a kind whose
  // value has the wrong type, and bytes that are not UTF-8.
  for (const char* damaged : {"{\"a\":{\"int\":", "[1,2]", "{\"a\":3}", "{\"a\":{\"int\":\"x\"}}", "\xff\xfe"}) {
    WriteFileAtomic(dir / "prefs.json", damaged);
    Preferences prefs(dir / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("a")) << damaged;
  }
  host::log::RemoveListener(listener);
  EXPECT_EQ(warnings, 5);
}

TEST(Preferences, TheSharedOneLivesInTheDataFolderOfItsHost) {
  rondix::test::TempDir dir;
  {
    // The closing brace destroys the host, and the value must be on disk by then, since the check
    // below opens the file with a separate instance.
    host::Host host(std::make_unique<host::SimulatedClock>());
    SetFolders(DefaultFolders(dir.Path()));
    Preferences::Shared().SetInt("seen", 1);
  }
  EXPECT_EQ(Preferences(dir / "data/preferences.json").GetInt("seen"), 1);
}

TEST(Preferences, AFileOfManyKeysIsReadAndWrittenInTimeLinearInThem) {
  // A stored file may hold any number of keys. Eight times the keys may cost about eight times as long to read
  // and write back, never the sixty-four of a quadratic build; the ratio holds on any machine.
  rondix::test::TempDir dir;
  // Building and writing the input stays outside the clock. The timed scope covers loading, one
  // lookup, one change and the save on destruction.
  auto secondsFor = [&](int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += fmt::format("{}\"key{}\":{{\"int\":{}}}", i ? "," : "", i, i);
    WriteFileAtomic(dir / "prefs.json", text + "}");
    auto start = std::chrono::steady_clock::now();
    {
      Preferences prefs(dir / "prefs.json");
      EXPECT_EQ(prefs.GetInt(fmt::format("key{}", keys - 1)), keys - 1);
      prefs.SetInt("key0", -1);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Preferences reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("key0"), -1);
    EXPECT_EQ(reread.GetInt(fmt::format("key{}", keys - 1)), keys - 1) << "every key written back";
    return seconds;
  };
  // The faster of two runs is taken for each size. The factor 24 is three times the expected 8 and
  // well under 64.
  double small = std::min(secondsFor(20000), secondsFor(20000));
  double large = std::min(secondsFor(160000), secondsFor(160000));
  EXPECT_LT(large, small * 24) << small << " s for 20,000 keys, " << large << " s for 160,000";
}
