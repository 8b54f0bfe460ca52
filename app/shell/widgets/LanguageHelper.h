#pragma once
// The shell's name for the localisation kit's language codes: "EN", "ZH_CN", "BY" for Belarusian. Any thread.
#include "kits/localization-kit/TranslationHelper.h"

namespace TreskScripts::Utils {

struct LanguageHelper {
  static std::string GetISOCodeForLanguage(QUV::Kit::BaseKit::SystemLanguage lang) {
    return QUV::Kit::LocalizationKit::TranslationHelper::GetISOCodeForLanguage(lang);
  }
  static std::string GetISOCodeFromSystemLanguage() {
    return QUV::Kit::LocalizationKit::TranslationHelper::GetISOCodeFromSystemLanguage();
  }
};

}  // namespace TreskScripts::Utils
