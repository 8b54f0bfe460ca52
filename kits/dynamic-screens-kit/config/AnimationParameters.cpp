/*
 * Turns an animation's loop number into a whole run count; 0 comes only from a negative loop.
 */
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"

#include <cfenv>
#include <climits>
#include <cmath>

namespace QUV::Kit::DynamicScreens {

int AnimationParameters::RunCount() const {
  if (loop == 0 || std::isnan(loop)) return 1;
  if (loop < 0) return 0;
  // Banker's rounding: 2.5 runs twice, 3.5 four times.
  const double rounded = std::nearbyint(std::min(loop, double{INT_MAX}));
  // A loop of 0.3 rounds to 0 and still runs once.
  return std::max(1, static_cast<int>(rounded));
}

}  // namespace QUV::Kit::DynamicScreens
