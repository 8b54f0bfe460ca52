#include "app/pads/navbar/StringUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace TreskScripts::Utils {

std::string StringUtils::FormatSeconds(float elapsed) {
  // Truncated, not rounded: the timer shows a second only once it has fully passed.
  const double e = std::isfinite(elapsed) && elapsed > 0 ? static_cast<double>(elapsed) * 100 : 0;
  const auto hundredths = static_cast<int64_t>(std::min(e, 9.0e15));
  return fmt::format("{:02}:{:02}", hundredths / 6000, (hundredths % 6000) / 100);
}

}  // namespace TreskScripts::Utils
