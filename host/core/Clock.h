#pragma once
// Every clock of the program comes from here, so tests and rondix-drive run hours in milliseconds.
#include <cstdint>
#include <memory>

namespace host {

// Where real time comes from: the machine, or a simulation advanced by its driver.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double Seconds() const = 0;      // monotonic, from an arbitrary origin
  virtual int64_t WallMillis() const = 0;  // UTC milliseconds since 1970
  virtual bool IsSimulated() const = 0;
};

class SystemClock final : public ClockSource {
 public:
  double Seconds() const override;
  int64_t WallMillis() const override;
  bool IsSimulated() const override { return false; }
};

class SimulatedClock final : public ClockSource {
 public:
  explicit SimulatedClock(int64_t wallMillisAtStart = 1798761600000);  // 2027-01-01
  double Seconds() const override { return _seconds; }
  int64_t WallMillis() const override { return _wallStart + static_cast<int64_t>(_seconds * 1000.0); }
  bool IsSimulated() const override { return true; }
  void Advance(double seconds) { _seconds += seconds; }

 private:
  double _seconds = 0;
  int64_t _wallStart;
};

// The times of the current frame. Game time is scaled and stands still while paused; the others never stop.
struct FrameTime {
  uint64_t frameCount = 0;
  double time = 0;  // game time, seconds
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  int64_t wallMillis = 0;
};

}  // namespace host
