#pragma once
// The system-language values the application sees, their names and file codes, and how a device locale maps
// onto them. Every kit that picks texts or reports the language goes through this one table. Any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace QUV::Kit::BaseKit {

enum class SystemLanguage : int32_t {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;  // the value's own name, "ChineseSimplified"
  std::string_view code;  // lower case, the stem of the language file: "zh_cn"
};

// Every named value but Unknown, in value order.
std::span<const LanguageEntry> Languages();

// The value's name; "Unknown" for Unknown and anything past it.
std::string_view LanguageName(SystemLanguage language);
// The lower-case file code; "en" for Unknown and anything past it, which have no texts of their own.
std::string_view LanguageCode(SystemLanguage language);

// "de-DE" -> German, "zh-Hans" and "zh-CN" -> ChineseSimplified, "zh-Hant-HK" -> ChineseTraditional, plain
// "zh" -> Chinese; a language outside the table or a malformed tag -> Unknown. Case and "_" are tolerated.
SystemLanguage SystemLanguageOfLocale(std::string_view localeTag);

// The system language of the running host's device, from its locale.
SystemLanguage DeviceSystemLanguage();

}  // namespace QUV::Kit::BaseKit
