#pragma once
// Whether a rating request may be shown now. Main thread.
#include "app/shell/rating/Statistics.h"

namespace TreskScripts::Rating {

struct RatingRules {
  // Displays per application version beyond which no more are asked: the fourth is still allowed.
  static constexpr int MaxRatingRequestDisplayPerVersion = 3;

  // None shown this run, none accepted for this version, at most three shown for it, and a pack loaded.
  static bool ShouldDisplayRatingRequest(const ::Rating::Statistics& statistics);
};

}  // namespace TreskScripts::Rating
