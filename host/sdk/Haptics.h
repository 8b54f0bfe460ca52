#pragma once
// The device's haptics library, standing in for the phone's: impact presets, a constant vibration whose level
// and frequency shift can be changed while it plays, and stop. Nothing moves; every call is kept in a bounded
// record that the debug console and tests read. Main thread.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace host::sdk {

class Haptics {
 public:
  static Haptics& Get();  // the running host's

  enum class Preset { LightImpact, MediumImpact, HeavyImpact };

  void PlayPreset(Preset preset);
  // Seconds; amplitude and frequency from 0 to 1. A new vibration replaces the one playing.
  void PlayConstant(float amplitude, float frequency, float duration);
  void SetClipLevel(float level);
  void SetClipFrequencyShift(float shift);
  void Stop();

  struct Record {
    enum class Kind { Preset, Constant, Level, FrequencyShift, Stop } kind;
    Preset preset = Preset::LightImpact;  // for Preset
    float a = 0, b = 0, c = 0;            // the call's numbers, in argument order
    uint64_t frame = 0;
  };
  const std::deque<Record>& Records() const { return _records; }
  static constexpr std::size_t MaxRecords = 64;

 private:
  void Keep(Record record);
  std::deque<Record> _records;
};

}  // namespace host::sdk
