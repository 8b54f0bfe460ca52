/*
 * Counts updates down and throws at zero, resetting the counter first so that the cycle starts
 * again.
 */
#include "app/shell/widgets/CrashTester.h"

#include <stdexcept>

void CrashTester::OnUpdate() {
  if (updatesBeforeException <= 0) {
    updatesBeforeException = 500;
    throw std::runtime_error("test exception please ignore");
  }
  --updatesBeforeException;
}
