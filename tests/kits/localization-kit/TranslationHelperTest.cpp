/*
 * Checks by table how system languages map to codes and how repeated {0} placeholders are
 * renumbered, comparing exact strings.
 */
#include "kits/localization-kit/TranslationHelper.h"
#include "tests/kits/localization-kit/LocalizationFixture.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::LocalizationKit;
using QUV::Kit::BaseKit::SystemLanguage;

TEST(TranslationHelper, CodesAreUpperCaseWithTheUnderscoreKept) {
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::German, "DE"},
      {SystemLanguage::Hebrew, "IW"},
      {SystemLanguage::ChineseSimplified, "ZH_CN"},
      {SystemLanguage::ChineseTraditional, "ZH_TW"},
      {SystemLanguage::Unknown, "EN"},
  };
  for (auto [language, code] : cases) EXPECT_EQ(TranslationHelper::GetISOCodeForLanguage(language), code);
  // The lookup takes its language from the running host, so a host set to pt-BR must exist during
  // the call. Here the region is dropped, unlike in ZH_CN above.
  rondix::test::LocalizationHost h("pt-BR");
  EXPECT_EQ(TranslationHelper::GetISOCodeFromSystemLanguage(), "PT");
}

TEST(TranslationHelper, PlaceholdersAreRenumberedOnlyBetweenThreeOrMorePieces) {
  // Numbers follow the gaps between non-empty pieces: {0}a{0}b{0}c splits into a, b and c, which
  // leaves two gaps, {0} and {1}.
  const std::pair<const char*, const char*> cases[] = {
      {"a{0}b{0}c", "a{0}b{1}c"},
      {"You have {0} packs and {0} takes{0}!", "You have {0} packs and {1} takes{2}!"},
      {"{0}a{0}b{0}c", "a{0}b{1}c"},  // empty pieces are dropped
      {"a{0}{0}b{0}c", "a{0}b{1}c"},
      {"Only {0} here", "Only {0} here"},
      {"a{0}b", "a{0}b"},
      {"no placeholder", "no placeholder"},
      {"", ""},
  };
  for (auto [text, fixed] : cases) EXPECT_EQ(TranslationHelper::FixTranslationStringWithFormatArtifact(text), fixed);
}
