#include "kits/dynamic-screens-kit/utils/LocalTime.h"

#include "host/core/Host.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace QUV::Kit::DynamicScreens {

int64_t LocalWallMillis() {
  const int64_t utc = host::Host::Current().Clock().WallMillis();
  const std::time_t seconds = static_cast<std::time_t>(utc / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return utc + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

std::string FormatLocalDateTime(int64_t localMillis) {
  using namespace std::chrono;
  const sys_seconds t{seconds{localMillis / 1000}};
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss time{t - day};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(date.month()), unsigned(date.day()),
                     int(date.year()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

bool ParseLocalDateTime(const std::string& text, int64_t& localMillis) {
  using namespace std::chrono;
  unsigned month = 0, day = 0;
  int year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) !=
      6) {
    return false;
  }
  const year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) return false;
  const auto t = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
  localMillis = duration_cast<milliseconds>(t.time_since_epoch()).count();
  return true;
}

}  // namespace QUV::Kit::DynamicScreens
