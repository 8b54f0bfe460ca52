/*
 * Derives upper-case language codes from the base kit's table and renumbers repeated "{0}"
 * placeholders. The functions keep no state between calls.
 */
#include "kits/localization-kit/TranslationHelper.h"

#include <cctype>
#include <vector>

namespace QUV::Kit::LocalizationKit {

std::string TranslationHelper::GetISOCodeForLanguage(BaseKit::SystemLanguage lang) {
  std::string code(BaseKit::LanguageCode(lang));
  // std::toupper is undefined for negative values, so each char goes through unsigned char first.
  // The underscore is left as it is.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::string TranslationHelper::GetISOCodeFromSystemLanguage() {
  return GetISOCodeForLanguage(BaseKit::DeviceSystemLanguage());
}

std::string TranslationHelper::FixTranslationStringWithFormatArtifact(std::string_view textWithArtifacts) {
  constexpr std::string_view Placeholder = "{0}";
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    size_t at = textWithArtifacts.find(Placeholder, start);
    // In "a{0}b{0}c" the finds land at 1 and 5, the next starts are 4 and 8, and the pieces are a,
    // b and c.
    auto piece = textWithArtifacts.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    start = at + Placeholder.size();
  }
  // One placeholder makes at most two pieces, so a text with a single "{0}" is returned unchanged.
  if (pieces.size() < 3) return std::string(textWithArtifacts);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    out += pieces[i];
    // The last piece gets no placeholder after it: three pieces produce {0} and {1}.
    if (i + 1 < pieces.size()) out += "{" + std::to_string(i) + "}";
  }
  return out;
}

}  // namespace QUV::Kit::LocalizationKit
