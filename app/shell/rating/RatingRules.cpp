#include "app/shell/rating/RatingRules.h"

namespace TreskScripts::Rating {

bool RatingRules::ShouldDisplayRatingRequest(const ::Rating::Statistics& statistics) {
  return !statistics.GetDidDisplayRatingRequestThisSession() &&
         statistics.GetNumRatingRequestAcceptedForCurrentAppVersion() <= 0 &&
         statistics.GetNumRatingRequestDisplayForCurrentAppVersion() <= MaxRatingRequestDisplayPerVersion &&
         statistics.GetNbSamplePackLoaded() >= 1;
}

}  // namespace TreskScripts::Rating
