#include "kits/remote-config-kit/RemoteConfigValue.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace QUV::Kit::RemoteConfigKit {

std::string FormatInvariantDate(int64_t wallMillis) {
  // Whole seconds toward the past, so that a date never lies in the future of the moment it names.
  std::time_t seconds = static_cast<std::time_t>(wallMillis >= 0 ? wallMillis / 1000 : (wallMillis - 999) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<int64_t> ParseInvariantDate(std::string_view text) {
  // Exactly "MM/dd/yyyy HH:mm:ss": digits where digits go, the separators where they go.
  static constexpr std::string_view Shape = "00/00/0000 00:00:00";
  if (text.size() != Shape.size()) return std::nullopt;
  for (size_t i = 0; i < Shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (Shape[i] == '0' ? !digit : text[i] != Shape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
  };
  std::tm local{};
  local.tm_mon = number(0, 2) - 1;
  local.tm_mday = number(3, 2);
  local.tm_year = number(6, 4) - 1900;
  local.tm_hour = number(11, 2);
  local.tm_min = number(14, 2);
  local.tm_sec = number(17, 2);
  local.tm_isdst = -1;
  if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 59)
    return std::nullopt;
  std::tm check = local;
  std::time_t seconds = mktime(&check);
  // mktime quietly moves the 31st of a 30-day month into the next month; such a date does not exist.
  if (seconds == static_cast<std::time_t>(-1) || check.tm_mday != local.tm_mday || check.tm_mon != local.tm_mon)
    return std::nullopt;
  return static_cast<int64_t>(seconds) * 1000;
}

}  // namespace QUV::Kit::RemoteConfigKit
