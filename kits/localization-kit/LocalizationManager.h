#pragma once
// The one localisation manager of the running host. Its maps change only when a language is loaded. Main
// thread.
#include "kits/localization-kit/ILocalizationManager.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace QUV::Kit::LocalizationKit {

class LocalizationManager final : public ILocalizationManager {
 public:
  // The running host's manager, or null before InitInstance.
  static LocalizationManager* Instance();
  // Makes the manager and loads the device's system language. A second call raises host::InvalidOperation
  // "Instance already exists, you should only have one !".
  static LocalizationManager& InitInstance(bool isLongestMode);
  ~LocalizationManager() override;

  static constexpr const char* LongestResource = "i18n/debug_longest";
  static constexpr const char* LongestLanguageName = "DebugLongest";

  void LoadLanguageFile(SystemLanguage language, bool isLongestMode) override;
  std::string GetLocalizedValue(std::string_view key) const override;
  void AddElement(TranslatableElement* element) override;
  void RemoveElement(TranslatableElement* element) override;
  void ChangeLanguage(SystemLanguage language, bool isLongestMode) override;

  // The name of the loaded language ("ChineseSimplified", "DebugLongest"); none before a successful load.
  const std::optional<std::string>& LoadedLanguage() const { return _loadedLanguage; }
  size_t ElementCount() const { return _translatableElements.size(); }
  // Every key asked for that neither the loaded language nor English has, since the manager was made; a
  // screen that shows one shows its raw key.
  const std::set<std::string, std::less<>>& MissingKeys() const { return _missingKeys; }

 private:
  using TextMap = std::map<std::string, std::string, std::less<>>;

  // English may share one map with the loaded language.
  std::shared_ptr<TextMap> _localizedText = std::make_shared<TextMap>();
  std::shared_ptr<TextMap> _defaultLocalizedText = std::make_shared<TextMap>();
  std::vector<TranslatableElement*> _translatableElements;
  std::optional<std::string> _loadedLanguage;
  mutable std::set<std::string, std::less<>> _missingKeys;
};

}  // namespace QUV::Kit::LocalizationKit
