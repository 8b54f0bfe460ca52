/*
 * Builds the dictionary of widest translations and writes it to disk. GenerateLongestValueFile
 * parses each language file under i18n, has Measure lay out its texts and keeps one winner per
 * key, then hands the result to SaveDebugDictionary. The style in textTester decides the widths,
 * so it must be set before generating.
 */
#include "kits/localization-kit/LongestTranslationGenerator.h"

#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "host/render/TextLayout.h"
#include "kits/localization-kit/LocalizationData.h"
#include "kits/localization-kit/TextResources.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace QUV::Kit::LocalizationKit {

float LongestTranslationGenerator::Measure(const std::string& text) const {
  // Wrapping, shrinking and the line limit are switched off on a copy, since each could hide how
  // wide the text really is.
  host::render::TextStyle style = textTester;
  style.wrap = false;
  style.shrinkToFit = false;
  style.maxLines = 0;
  return host::render::TextLayout(text, style, 0, 0).PreferredWidth();
}

nlohmann::ordered_json LongestTranslationGenerator::GenerateLongestValueFile(const std::optional<std::string>& font) {
  // The font stays in textTester, so later measurements use it too.
  if (font) textTester.family = *font;
  nlohmann::ordered_json longest = nlohmann::ordered_json::object();
  std::unordered_map<std::string, float> widths;
  for (auto& [name, text] : LoadAllTextResources("i18n")) {
    // An earlier result would otherwise compete with the real languages and keep texts they no
    // longer contain.
    if (name == DEBUG_FILE_NAME) continue;
    for (auto& item : LocalizationData::Parse(text).items) {
      float width = Measure(item.value);
      auto [it, added] = widths.emplace(item.key, width);
      // A key's first value enters even at width 0. After that only a strictly wider one replaces
      // it: of widths 40, 55 and 55, the second text stays.
      if (added || width > it->second) {
        it->second = width;
        longest[item.key] = item.value;
      }
    }
  }
  SaveDebugDictionary(longest);
  return longest;
}

void LongestTranslationGenerator::SaveDebugDictionary(const nlohmann::ordered_json& dictionary) const {
  // Checked before writing, because an empty folder would make the path relative to the working
  // directory.
  if (destination.empty()) throw host::InvalidOperation("LongestTranslationGenerator : no destination folder");
  host::io::WriteFileAtomic(destination / (std::string(DEBUG_FILE_NAME) + ".json"), dictionary.dump(2) + "\n");
}

}  // namespace QUV::Kit::LocalizationKit
