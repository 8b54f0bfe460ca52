#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "kits/base-kit/utils/LocalizationUtils.h"
#include "kits/base-kit/utils/SystemLanguage.h"

#include <gtest/gtest.h>

#include <set>

using namespace QUV::Kit::BaseKit;

TEST(SystemLanguage, TheTableIsInValueOrderWithUniqueCodes) {
  auto table = Languages();
  ASSERT_EQ(table.size(), 42u);
  std::set<std::string_view> codes;
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(table[i].language), i) << table[i].name;
    EXPECT_TRUE(codes.insert(table[i].code).second) << table[i].code;
  }
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

TEST(SystemLanguage, LowerCaseCodesOfTheValues) {
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Afrikaans, "af"},
      {SystemLanguage::Belarusian, "by"},
      {SystemLanguage::Hebrew, "iw"},
      {SystemLanguage::Indonesian, "in"},
      {SystemLanguage::SerboCroatian, "sh"},
      {SystemLanguage::English, "en"},
      {SystemLanguage::Vietnamese, "vi"},
      {SystemLanguage::ChineseSimplified, "zh_cn"},
      {SystemLanguage::ChineseTraditional, "zh_tw"},
      {SystemLanguage::Unknown, "en"},
      {static_cast<SystemLanguage>(57), "en"},
  };
  for (auto [language, code] : cases) {
    EXPECT_EQ(Utils::LocalizationUtils::GetISOCodeForLanguage(language), code) << LanguageName(language);
  }
  EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(57)), "Unknown");
}

TEST(SystemLanguage, LocalesMapOntoTheValues) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"de-DE", SystemLanguage::German},
      {"fr", SystemLanguage::French},
      {"pt-BR", SystemLanguage::Portuguese},
      {"zh", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-SG", SystemLanguage::ChineseSimplified},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-HK", SystemLanguage::ChineseTraditional},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script decides over the region
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"he-IL", SystemLanguage::Hebrew},
      {"iw-IL", SystemLanguage::Hebrew},
      {"id-ID", SystemLanguage::Indonesian},
      {"be-BY", SystemLanguage::Belarusian},
      {"nb-NO", SystemLanguage::Norwegian},
      {"sr-RS", SystemLanguage::SerboCroatian},
      {"EN-us", SystemLanguage::English},
      {"tlh", SystemLanguage::Unknown},
      {"sw-KE", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (auto [tag, language] : cases) EXPECT_EQ(SystemLanguageOfLocale(tag), language) << tag;

  host::Host host(std::make_unique<host::SimulatedClock>());
  host::device::DeviceInfo info;
  info.locale = "zh-Hant-TW";
  host::device::DeviceInfo::Install(info);
  EXPECT_EQ(Utils::LocalizationUtils::GetISOCodeFromSystemLanguage(), "zh_tw");
}
