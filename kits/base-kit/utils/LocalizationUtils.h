#pragma once
// Lower-case language codes of system-language values, as backends and file names use them. Any thread.
#include "kits/base-kit/utils/SystemLanguage.h"

#include <string>

namespace QUV::Kit::BaseKit::Utils {

struct LocalizationUtils {
  // "de" for German, "zh_cn" and "zh_tw" for the two Chinese scripts, "en" for anything past them.
  static std::string GetISOCodeForLanguage(SystemLanguage lang);
  // The code of the running device's system language.
  static std::string GetISOCodeFromSystemLanguage();
};

}  // namespace QUV::Kit::BaseKit::Utils
