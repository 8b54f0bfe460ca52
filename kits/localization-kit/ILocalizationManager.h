#pragma once
// Texts by key in the device's language, falling back to English and then to the key itself. Main thread.
#include "kits/base-kit/utils/SystemLanguage.h"

#include <string>
#include <string_view>

namespace QUV::Kit::LocalizationKit {

class TranslatableElement;
using QUV::Kit::BaseKit::SystemLanguage;

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;
  // Loads the language's file, English for what it lacks; in longest mode the widest texts of all languages.
  virtual void LoadLanguageFile(SystemLanguage language, bool isLongestMode) = 0;
  // Raises host::InvalidOperation "LocalizationManager : No language loaded !" before a successful load.
  virtual std::string GetLocalizedValue(std::string_view key) const = 0;
  virtual void AddElement(TranslatableElement* element) = 0;
  virtual void RemoveElement(TranslatableElement* element) = 0;
  // Loads the language and translates every registered element again.
  virtual void ChangeLanguage(SystemLanguage language, bool isLongestMode) = 0;
};

}  // namespace QUV::Kit::LocalizationKit
