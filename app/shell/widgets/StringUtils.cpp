#include "app/shell/widgets/StringUtils.h"

#include <fmt/format.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace TreskScripts::Utils {

std::string StringUtils::FormatSeconds(float elapsed) {
  auto hundredths = static_cast<long long>(elapsed * 100);
  long long minutes = hundredths / 6000;
  long long seconds = hundredths % 6000 / 100;
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string StringUtils::UpperFirstChar(std::string_view toUpper) {
  if (toUpper.empty()) return {};
  // The first letter may take several bytes, and its capital another number of them.
  int32_t firstEnd = 0;
  // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): the library's macro steps the index inside its own test.
  U8_FWD_1(toUpper.data(), firstEnd, static_cast<int32_t>(toUpper.size()));
  const std::string_view firstLetter = toUpper.substr(0, static_cast<size_t>(firstEnd));
  icu::UnicodeString first = icu::UnicodeString::fromUTF8(icu::StringPiece(firstLetter));
  std::string out;
  first.toUpper().toUTF8String(out);
  out.append(toUpper.substr(static_cast<size_t>(firstEnd)));
  return out;
}

}  // namespace TreskScripts::Utils
