#include "kits/base-kit/utils/SystemLanguage.h"

#include "host/device/DeviceInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace QUV::Kit::BaseKit {
namespace {

using L = SystemLanguage;

// Belarusian, Hebrew and Indonesian keep the older codes that the shipped file names use.
constexpr std::array<LanguageEntry, 42> Table{{
    {L::Afrikaans, "Afrikaans", "af"},
    {L::Arabic, "Arabic", "ar"},
    {L::Basque, "Basque", "eu"},
    {L::Belarusian, "Belarusian", "by"},
    {L::Bulgarian, "Bulgarian", "bg"},
    {L::Catalan, "Catalan", "ca"},
    {L::Chinese, "Chinese", "zh"},
    {L::Czech, "Czech", "cs"},
    {L::Danish, "Danish", "da"},
    {L::Dutch, "Dutch", "nl"},
    {L::English, "English", "en"},
    {L::Estonian, "Estonian", "et"},
    {L::Faroese, "Faroese", "fo"},
    {L::Finnish, "Finnish", "fi"},
    {L::French, "French", "fr"},
    {L::German, "German", "de"},
    {L::Greek, "Greek", "el"},
    {L::Hebrew, "Hebrew", "iw"},
    {L::Hungarian, "Hungarian", "hu"},
    {L::Icelandic, "Icelandic", "is"},
    {L::Indonesian, "Indonesian", "in"},
    {L::Italian, "Italian", "it"},
    {L::Japanese, "Japanese", "ja"},
    {L::Korean, "Korean", "ko"},
    {L::Latvian, "Latvian", "lv"},
    {L::Lithuanian, "Lithuanian", "lt"},
    {L::Norwegian, "Norwegian", "no"},
    {L::Polish, "Polish", "pl"},
    {L::Portuguese, "Portuguese", "pt"},
    {L::Romanian, "Romanian", "ro"},
    {L::Russian, "Russian", "ru"},
    {L::SerboCroatian, "SerboCroatian", "sh"},
    {L::Slovak, "Slovak", "sk"},
    {L::Slovenian, "Slovenian", "sl"},
    {L::Spanish, "Spanish", "es"},
    {L::Swedish, "Swedish", "sv"},
    {L::Thai, "Thai", "th"},
    {L::Turkish, "Turkish", "tr"},
    {L::Ukrainian, "Ukrainian", "uk"},
    {L::Vietnamese, "Vietnamese", "vi"},
    {L::ChineseSimplified, "ChineseSimplified", "zh_cn"},
    {L::ChineseTraditional, "ChineseTraditional", "zh_tw"},
}};

// Language subtags of a locale (ISO 639) whose value is not found by the table's own codes: current codes
// where the table keeps an old one, and the languages that the platform folds into one value.
constexpr std::pair<std::string_view, L> Aliases[] = {
    {"be", L::Belarusian}, {"he", L::Hebrew},        {"id", L::Indonesian},    {"nb", L::Norwegian},
    {"nn", L::Norwegian},  {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
};

// How a Chinese locale chooses its script: the script subtag when it has one, else its region.
constexpr std::pair<std::string_view, L> ChineseScripts[] = {
    {"hans", L::ChineseSimplified}, {"hant", L::ChineseTraditional}, {"cn", L::ChineseSimplified},
    {"sg", L::ChineseSimplified},   {"tw", L::ChineseTraditional},   {"hk", L::ChineseTraditional},
    {"mo", L::ChineseTraditional},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Subtags(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t end = tag.find_first_of("-_", start);
    parts.push_back(Lower(tag.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::span<const LanguageEntry> Languages() { return Table; }

std::string_view LanguageName(SystemLanguage language) {
  auto index = static_cast<size_t>(language);
  return index < Table.size() ? Table[index].name : "Unknown";
}

std::string_view LanguageCode(SystemLanguage language) {
  auto index = static_cast<size_t>(language);
  return index < Table.size() ? Table[index].code : "en";
}

SystemLanguage SystemLanguageOfLocale(std::string_view localeTag) {
  auto parts = Subtags(localeTag);
  const std::string& language = parts.front();
  if (language == "zh") {
    for (size_t i = 1; i < parts.size(); ++i)
      for (auto& [subtag, value] : ChineseScripts)
        if (parts[i] == subtag) return value;
    return L::Chinese;
  }
  for (auto& [alias, value] : Aliases)
    if (language == alias) return value;
  // Only the two-letter codes are languages; the longer codes of the table are Chinese variants.
  if (language.size() == 2)
    for (auto& entry : Table)
      if (entry.code == language) return entry.language;
  return L::Unknown;
}

SystemLanguage DeviceSystemLanguage() { return SystemLanguageOfLocale(host::device::DeviceInfo::Current().locale); }

}  // namespace QUV::Kit::BaseKit
