#pragma once
// Language codes and the repair of translators' placeholders. Any thread.
#include "kits/base-kit/utils/SystemLanguage.h"

#include <string>
#include <string_view>

namespace QUV::Kit::LocalizationKit {

struct TranslationHelper {
  // The language's code in upper case, "_" kept: "DE", "ZH_CN"; "EN" for any value past the table.
  static std::string GetISOCodeForLanguage(BaseKit::SystemLanguage lang);
  static std::string GetISOCodeFromSystemLanguage();
  // Translators write every placeholder as "{0}"; with three or more pieces between them they are
  // renumbered in order, "a{0}b{0}c" -> "a{0}b{1}c". Empty pieces are dropped.
  static std::string FixTranslationStringWithFormatArtifact(std::string_view textWithArtifacts);
};

}  // namespace QUV::Kit::LocalizationKit
