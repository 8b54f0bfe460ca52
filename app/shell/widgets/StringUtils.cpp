#include "app/shell/widgets/StringUtils.h"

#include <fmt/format.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TreskScripts::Utils {

std::string StringUtils::FormatSeconds(float elapsed) {
  // Truncated, not rounded: a timer shows a second only once it has fully passed.
  const double e = std::isfinite(elapsed) && elapsed > 0 ? static_cast<double>(elapsed) * 100 : 0;
  const auto hundredths = static_cast<int64_t>(std::min(e, 9.0e15));
  return fmt::format("{:02}:{:02}", hundredths / 6000, (hundredths % 6000) / 100);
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
