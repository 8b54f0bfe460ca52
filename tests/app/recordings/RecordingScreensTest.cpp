// The date a records row shows for a take.
#include "app/recordings/screens/PerformanceItem.h"

#include <gtest/gtest.h>

namespace TreskScripts::PerformanceView {
namespace {

TEST(RecordingDates, TheDayIsTakenInUtcAndLongMonthsAreCut) {
  struct Case {
    int64_t millis;
    const char* shown;
  };
  const Case cases[] = {
      {1736035200000, "05 jan."},  // 2025-01-05 00:00 UTC
      {1747008000000, "12 may"},   // 2025-05-12
      {1738366200000, "31 jan."},  // 2025-01-31 23:30 UTC: still the 31st
  };
  for (const auto& c : cases) EXPECT_EQ(Performance::FormatCreationDate(c.millis), c.shown) << c.millis;
}

}  // namespace
}  // namespace TreskScripts::PerformanceView
