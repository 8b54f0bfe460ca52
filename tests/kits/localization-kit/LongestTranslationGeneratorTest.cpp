/*
 * Merges several language files into one that keeps, for each key, the text that is widest when
 * measured, and writes it beside them. The test then starts the manager in longest mode to prove
 * that the written file can be loaded.
 */
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/localization-kit/LongestTranslationGenerator.h"
#include "tests/kits/localization-kit/LocalizationFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace QUV::Kit::LocalizationKit;

TEST(LongestTranslationGenerator, KeepsTheWidestTextOfEveryKeyAndTheLongestModeReadsIt) {
  rondix::test::LocalizationHost h("de-DE");
  // The "tie" texts become two lines once parsed. Width is that of the widest line, "abc" in all
  // three languages, so the German text, measured first, stays.
  h.Language("de", {{"stop", "Anhalten"}, {"wide", "iiiiii"}, {"tie", "abc\\nz"}});
  h.Language("en", {{"stop", "Stop"}, {"wide", "WW"}, {"tie", "abc"}, {"only_en", "Only"}});
  h.Language("fr", {{"stop", "Arrêt"}, {"tie", "z\\nabc"}});  // the same widest line
  // The generator must not read its own earlier output as a language, or this text would win
  // "stop" over "Anhalten".
  h.Raw("debug_longest", R"({"stop": "an old file that would be the widest of all"})");

  LongestTranslationGenerator generator;
  generator.destination = h.dir / "assets" / "i18n";                // the sources of the texts, here the same folder
  EXPECT_GT(generator.Measure("WW"), generator.Measure("iiiiii"));  // width, not length
  EXPECT_GT(generator.Measure("a much longer line\nshort"), generator.Measure("short\nshort"));

  // The result is returned and also saved to the destination. Keys keep the order in which they
  // first appear, so "only_en", absent from the German file, comes last.
  auto longest = generator.GenerateLongestValueFile();
  // Files in name order (de, en, fr); of equal widths the first measured stays.
  EXPECT_EQ(host::io::Dump(longest), R"({"stop":"Anhalten","wide":"WW","tie":"abc\nz","only_en":"Only"})");

  auto written = host::io::ParseJson(host::io::ReadFile(h.dir / "assets/i18n/debug_longest.json"));
  EXPECT_EQ(written, longest);
  auto& manager = LocalizationManager::InitInstance(true);
  EXPECT_EQ(manager.LoadedLanguage(), "DebugLongest");
  EXPECT_EQ(manager.GetLocalizedValue("wide"), "WW");

  // Without a destination there is nowhere to write, and saving raises.
  LongestTranslationGenerator nowhere;
  EXPECT_THROW(nowhere.SaveDebugDictionary(longest), host::InvalidOperation);
}
