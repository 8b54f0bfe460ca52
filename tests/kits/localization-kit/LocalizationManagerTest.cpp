/*
 * Tests how texts are looked up by key: first in the loaded language, then in English, and finally
 * the key itself is returned. The first tests write small language files into a temporary assets
 * folder before InitInstance, which loads a file chosen by the device locale. The manager lives as
 * long as its host, so loops over cases build a new host on each pass. The later tests point the
 * host at the shipped assets and check the real translations for matching keys, markup and
 * wording.
 */
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "kits/localization-kit/LocalizationData.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/localization-kit/TextResources.h"
#include "tests/kits/localization-kit/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace QUV::Kit::LocalizationKit;
using rondix::test::LocalizationHost;

TEST(LocalizationManager, TheLoadedLanguageThenEnglishThenTheKey) {
  LocalizationHost h("fr-FR");
  h.Language("fr", {{"play", "Jouer"}, {"Stop", "Arrêt"}});
  h.Language("en", {{"play", "Play"}, {"record", "Record"}, {"stop", "Stop"}});
  auto& manager = LocalizationManager::InitInstance(false);
  EXPECT_EQ(&manager, LocalizationManager::Instance());
  EXPECT_EQ(manager.LoadedLanguage(), "French");
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Jouer");
  EXPECT_EQ(manager.GetLocalizedValue("record"), "Record");
  EXPECT_EQ(manager.GetLocalizedValue("stop"), "Stop");  // keys are exact: "Stop" is another key
  EXPECT_EQ(manager.GetLocalizedValue("missing_key"), "missing_key");
  EXPECT_EQ(manager.GetLocalizedValue("missing_key"), "missing_key");
  // Only the key no file has is missing; English answered "record" and "stop".
  EXPECT_EQ(manager.MissingKeys(), (std::set<std::string, std::less<>>{"missing_key"}));
  // A key that no file has is recorded in MissingKeys but logs no warning.
  EXPECT_TRUE(h.warnings.empty());
  // Caught by hand because the message is compared too; ADD_FAILURE is reached only when nothing
  // was thrown.
  try {
    LocalizationManager::InitInstance(false);
    ADD_FAILURE();
  } catch (const host::InvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Instance already exists, you should only have one !");
  }
}

TEST(LocalizationManager, EachSystemLanguageLoadsTheFileOfItsCode) {
  struct Case {
    const char* locale;
    const char* loaded;
    const char* hello;
    std::vector<std::string> warnings;
  };
  // The locale picks the file: the two longer Chinese forms have files of their own and plain "zh"
  // has a third. German is a known language without a file here, so English is loaded with a
  // warning. Swahili also gets the English texts, but without a warning and under the name
  // "Unknown".
  const Case cases[] = {
      {"zh-CN", "ChineseSimplified", "你好", {}},
      {"zh-Hant-TW", "ChineseTraditional", "妳好", {}},
      {"zh", "Chinese", "您好", {}},
      {"de-DE", "English", "Hello", {"Cannot find file! Using English"}},
      {"sw-KE", "Unknown", "Hello", {}},  // no language of ours: the English file under the unknown name
      {"en-GB", "English", "Hello", {}},
  };
  for (auto& c : cases) {
    // A fresh host per case also ends the previous manager; with that one still alive,
    // InitInstance would raise.
    LocalizationHost h(c.locale);
    h.Language("zh_cn", {{"hello", "你好"}});
    h.Language("zh_tw", {{"hello", "妳好"}});
    h.Language("zh", {{"hello", "您好"}});
    // "bye" stands in the English file alone, so asking for it tests the fallback under each of
    // the loaded languages.
    h.Language("en", {{"hello", "Hello"}, {"bye", "Bye"}});
    auto& manager = LocalizationManager::InitInstance(false);
    EXPECT_EQ(manager.LoadedLanguage(), c.loaded) << c.locale;
    EXPECT_EQ(manager.GetLocalizedValue("hello"), c.hello) << c.locale;
    EXPECT_EQ(manager.GetLocalizedValue("bye"), "Bye") << c.locale;
    EXPECT_EQ(h.warnings, c.warnings) << c.locale;
  }
}

TEST(LocalizationManager, WithoutAnyFileNothingIsLoadedAndAskingRaises) {
  LocalizationHost h("de-DE");
  auto& manager = LocalizationManager::InitInstance(false);
  // Two attempts, two warnings: the German file is missing, and then so is the English one it
  // falls back to.
  EXPECT_EQ(h.warnings, (std::vector<std::string>{"Cannot find file! Using English", "Cannot find file!"}));
  EXPECT_FALSE(manager.LoadedLanguage());
  try {
    (void)manager.GetLocalizedValue("hello");
    ADD_FAILURE();
  } catch (const host::InvalidOperation& e) {
    EXPECT_STREQ(e.what(), "LocalizationManager : No language loaded !");
  }
  // A later load that finds nothing keeps the name of the last language that loaded.
  h.Language("en", {{"hello", "Hello"}});
  manager.LoadLanguageFile(QUV::Kit::BaseKit::SystemLanguage::English, false);
  // With the file gone, the reload drops the texts but not the name. The manager still counts as
  // loaded, so the lookup below returns the key "hello" and does not raise as it did above.
  host::io::RemoveFile(h.dir / "assets/i18n/en.json");
  manager.LoadLanguageFile(QUV::Kit::BaseKit::SystemLanguage::English, false);
  EXPECT_EQ(manager.LoadedLanguage(), "English");
  EXPECT_EQ(manager.GetLocalizedValue("hello"), "hello");
}

TEST(LocalizationManager, LongestModeAnswersTheWidestTextsWhenTheirFileShips) {
  LocalizationHost h("fr-FR");
  h.Language("fr", {{"play", "Jouer"}});
  h.Language("en", {{"play", "Play"}, {"stop", "Stop"}});
  {
    auto& manager = LocalizationManager::InitInstance(true);  // no longest file: the normal languages
    EXPECT_EQ(manager.LoadedLanguage(), "French");
    EXPECT_EQ(manager.GetLocalizedValue("play"), "Jouer");
  }
  // This file is one flat object of key and text, unlike the "items" array of the normal language
  // files.
  h.Raw("debug_longest", R"({"play": "Reproducir", "stop": "Arrêter"})");
  auto& manager = *LocalizationManager::Instance();
  // Longest mode wins over the language asked for: French is requested and its file exists, yet
  // "play" gives "Reproducir" and not "Jouer".
  manager.LoadLanguageFile(QUV::Kit::BaseKit::SystemLanguage::French, true);
  EXPECT_EQ(manager.LoadedLanguage(), "DebugLongest");
  EXPECT_EQ(manager.GetLocalizedValue("play"), "Reproducir");
  EXPECT_EQ(manager.GetLocalizedValue("stop"), "Arrêter");
  EXPECT_EQ(manager.GetLocalizedValue("other"), "other");
}

// A file that exists but cannot be used is not treated as a missing one: the error leaves
// InitInstance, with no fallback to another language.
TEST(LocalizationManager, MalformedLanguageFilesRaise) {
  const std::pair<const char*, const char*> files[] = {
      {"a key twice", R"({"items":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})"},
      {"not JSON", R"({"items":[)"},
      {"no items", R"({"entries":[]})"},
      {"a value that is no text", R"({"items":[{"key":"a","value":3}]})"},
  };
  for (auto& [what, json] : files) {
    LocalizationHost h("en-US");
    h.Raw("en", json);
    EXPECT_THROW(LocalizationManager::InitInstance(false), host::FormatError) << what;
  }
}

TEST(LocalizationManager, TheBuildShipsAValidEnglishFile) {
  rondix::test::LocalizationHost h("en-US");
  // Replaces the folders set by the fixture's constructor, so it has to run before InitInstance
  // reads the language file.
  host::io::SetFolders(host::io::DefaultFolders(h.dir.Path()));  // the assets beside the test program
  auto& manager = LocalizationManager::InitInstance(false);
  EXPECT_EQ(manager.LoadedLanguage(), "English");
  // A missing file would have logged a warning, so an empty list shows that English was found at
  // the first attempt.
  EXPECT_TRUE(h.warnings.empty());
}

namespace {

// Placeholders and markup a translation must carry over as they stand.
std::multiset<std::string> Tokens(const std::string& text) {
  // Matches numbered placeholders and tags: "Hi {0}, <b>go</b>" gives "{0}", "<b>" and "</b>". A
  // multiset ignores their order, which a translation may change, but still notices one that was
  // dropped or doubled.
  static const std::regex token(R"(\{\d+\}|<[^>]*>)");
  std::multiset<std::string> tokens;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
    tokens.insert(it->str());
  return tokens;
}

std::map<std::string, std::string> Shipped(const std::string& code) {
  auto text = LoadTextResource("i18n/" + code);
  // A missing file gives an empty map and no error, so callers have to check for emptiness or size
  // themselves.
  if (!text) return {};
  std::map<std::string, std::string> items;
  for (auto& item : LocalizationData::Parse(*text).items) items.emplace(item.key, item.value);
  return items;
}

}  // namespace

TEST(LocalizationManager, EveryShippedLanguageHasEachEnglishKeyWithItsMarkup) {
  rondix::test::LocalizationHost h("en-US");
  host::io::SetFolders(host::io::DefaultFolders(h.dir.Path()));
  auto english = Shipped("en");
  // Without this check an empty English map would let the test compare nothing at all.
  ASSERT_FALSE(english.empty());
  for (std::string code : {"fr", "de", "es"}) {
    auto language = Shipped(code);
    // Equal sizes, together with each English key being found below, mean that the two key sets
    // are the same, so a translation cannot hold extra keys either.
    ASSERT_EQ(language.size(), english.size()) << code;
    for (auto& [key, value] : english) {
      auto it = language.find(key);
      ASSERT_NE(it, language.end()) << code << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << code << " " << key;
      EXPECT_EQ(Tokens(it->second), Tokens(value)) << code << " " << key;
    }
  }
}

// A take is called one thing in each language, on every screen that speaks of one: the list, its empty
// state, the pop-ups and the toasts.
TEST(LocalizationManager, EveryTextAboutATakeNamesItWithTheSameWord) {
  rondix::test::LocalizationHost h("en-US");
  host::io::SetFolders(host::io::DefaultFolders(h.dir.Path()));
  const std::pair<const char*, const char*> words[] = {
      {"en", "take"}, {"de", "aufnahme"}, {"fr", "prise"}, {"es", "toma"}};
  for (auto [code, word] : words) {
    auto language = Shipped(code);
    ASSERT_FALSE(language.empty()) << code;
    for (const char* key :
         {"records_my_records", "records_empty", "records_empty_title", "records_empty_hint", "records_empty_button",
          "saved_record_title", "edit_record_title", "rename_record_title", "rename_record_placeholder",
          "delete_record_title", "delete_record_warning", "toast_take_shared", "toast_take_not_shared"}) {
      // For a missing key, operator[] gives an empty text, in which the word is not found, so the
      // gap is reported as a failure.
      std::string value = language[key];
      // The words are plain ASCII, so lowering byte by byte is enough to match "Aufnahme" with
      // "aufnahme". The unsigned char parameter matters because tolower is undefined for negative
      // values, which UTF-8 bytes can be as plain char. As a substring search, longer forms such
      // as "Aufnahmen" match too.
      std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_NE(value.find(word), std::string::npos) << code << " " << key << ": " << language[key];
    }
  }
}

TEST(LocalizationManager, TheShippedLongestFileCoversEveryEnglishKey) {
  rondix::test::LocalizationHost h("de-DE");
  host::io::SetFolders(host::io::DefaultFolders(h.dir.Path()));
  auto& manager = LocalizationManager::InitInstance(true);
  // Stops here if the longest file was not loaded; the manager would have used a normal language,
  // and the checks below would say nothing about that file.
  ASSERT_EQ(manager.LoadedLanguage(), LocalizationManager::LongestLanguageName);
  // A key without a text comes back as itself, so a different result means a text was found.
  for (auto& [key, value] : Shipped("en")) EXPECT_NE(manager.GetLocalizedValue(key), key);
  EXPECT_TRUE(manager.MissingKeys().empty());
  // Of "Cancel", "Annuler", "Abbrechen" and "Cancelar" the German is the widest.
  EXPECT_EQ(manager.GetLocalizedValue("common_cancel"), "Abbrechen");
}
