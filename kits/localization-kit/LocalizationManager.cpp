/*
 * Holds the loaded texts in two maps, one for the chosen language and one for the English
 * fallback, and looks keys up in that order. A language change reloads both maps and then has the
 * registered elements translate themselves. One shared instance lives in a slot of the current
 * Host.
 */
#include "kits/localization-kit/LocalizationManager.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Json.h"
#include "kits/localization-kit/LocalizationData.h"
#include "kits/localization-kit/TextResources.h"
#include "kits/localization-kit/TranslatableElement.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace QUV::Kit::LocalizationKit {
namespace {

struct InstanceSlot {
  std::unique_ptr<LocalizationManager> instance;
};

// The parsed data is a temporary that lives through the loop, so its strings can be moved out.
// Parse has already refused repeated keys.
void AddItems(std::string_view json, std::map<std::string, std::string, std::less<>>& map) {
  for (auto& item : LocalizationData::Parse(json).items) map.emplace(std::move(item.key), std::move(item.value));
}

}  // namespace

// Null until InitInstance has run.
LocalizationManager* LocalizationManager::Instance() {
  return host::Host::Current().Slot<InstanceSlot>().instance.get();
}

LocalizationManager& LocalizationManager::InitInstance(bool isLongestMode) {
  auto& slot = host::Host::Current().Slot<InstanceSlot>();
  if (slot.instance) throw host::InvalidOperation("Instance already exists, you should only have one !");
  slot.instance = std::make_unique<LocalizationManager>();
  slot.instance->LoadLanguageFile(BaseKit::DeviceSystemLanguage(), isLongestMode);
  return *slot.instance;
}

void LocalizationManager::LoadLanguageFile(SystemLanguage language, bool isLongestMode) {
  for (;;) {
    std::string code(BaseKit::LanguageCode(language));
    _localizedText = std::make_shared<TextMap>();
    _defaultLocalizedText = std::make_shared<TextMap>();

    if (isLongestMode) {
      // Without this file, longest mode goes on with the ordinary file of the language.
      if (auto longest = LoadTextResource(LongestResource)) {
        auto flat = host::io::ParseJson(*longest);
        if (!flat.is_object()) throw host::FormatError("The longest-text file must be one flat object");
        for (auto& [key, value] : flat.items()) {
          if (!value.is_string()) throw host::FormatError(fmt::format("The longest text of \"{}\" is not a text", key));
          _localizedText->emplace(key, value.get<std::string>());
        }
        // Both pointers share one map, so the fallback lookup finds nothing more.
        _defaultLocalizedText = _localizedText;
        _loadedLanguage = LongestLanguageName;
        return;
      }
    }

    auto file = LoadTextResource("i18n/" + code);
    if (!file) {
      if (language == SystemLanguage::English) {
        host::log::Warn("Cannot find file!");
        return;
      }
      // The second pass looks for English, and if that is missing too, it returns above, so the
      // loop runs at most twice.
      host::log::Warn("Cannot find file! Using English");
      language = SystemLanguage::English;
      isLongestMode = false;
      continue;
    }

    AddItems(*file, *_localizedText);
    _loadedLanguage = std::string(BaseKit::LanguageName(language));
    if (language == SystemLanguage::English) {
      _defaultLocalizedText = _localizedText;
      return;
    }
    // A missing English file is tolerated here: keys absent from the chosen language then come
    // back as themselves.
    if (auto english = LoadTextResource("i18n/en")) AddItems(*english, *_defaultLocalizedText);
    return;
  }
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  if (!_loadedLanguage || _loadedLanguage->empty())
    throw host::InvalidOperation("LocalizationManager : No language loaded !");
  if (auto it = _localizedText->find(key); it != _localizedText->end()) return it->second;
  if (auto it = _defaultLocalizedText->find(key); it != _defaultLocalizedText->end()) return it->second;
  // Remembers each missing key once; the lookup by view avoids building a string for repeats. If
  // "menu.play" is in neither map, the caller gets "menu.play".
  if (_missingKeys.find(key) == _missingKeys.end()) _missingKeys.emplace(key);
  return std::string(key);
}

LocalizationManager::~LocalizationManager() {
  // Elements may outlive the manager, so they are told to drop it.
  for (auto* element : _translatableElements) element->ForgetManager();
}

void LocalizationManager::AddElement(TranslatableElement* element) { _translatableElements.push_back(element); }

void LocalizationManager::RemoveElement(TranslatableElement* element) {
  // Takes out one entry at most; an unregistered element is ignored.
  auto it = std::find(_translatableElements.begin(), _translatableElements.end(), element);
  if (it != _translatableElements.end()) _translatableElements.erase(it);
}

void LocalizationManager::ChangeLanguage(SystemLanguage language, bool isLongestMode) {
  LoadLanguageFile(language, isLongestMode);
  // An element may leave the list while it translates.
  auto elements = _translatableElements;
  // Walks the copy but checks the live list: if A removes B while translating, B is skipped. An
  // element added meanwhile is not visited.
  for (auto* element : elements)
    if (std::find(_translatableElements.begin(), _translatableElements.end(), element) != _translatableElements.end())
      element->Translate();
}

}  // namespace QUV::Kit::LocalizationKit
