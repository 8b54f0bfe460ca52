/*
 * Reads the machine's two clocks and sets the simulated clock's starting time.
 */
#include "host/core/Clock.h"

#include <chrono>

namespace host {

double SystemClock::Seconds() const {
  using namespace std::chrono;
  // Setting the machine's date does not move steady_clock, so differences stay valid.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::WallMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SimulatedClock::SimulatedClock(int64_t wallMillisAtStart) : _wallStart(wallMillisAtStart) {}

}  // namespace host
