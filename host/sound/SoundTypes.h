#pragma once
// The vocabulary shared by the loop engine and its callers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host::sound {

// A sample slot's state, as the engine reports it and every layer above reads it. The numbers are kept:
// stored and logged states use them.
enum class SampleState : uint8_t {
  Unloaded = 0,
  Stopped = 1,
  PendingStart = 2,
  PendingRestart = 3,
  PendingStop = 4,
  Playing = 5
};
// The member's name, as error messages give it; a value outside the enum gives its number.
std::string SampleStateName(SampleState state);
// Unloaded and Stopped samples are not running; the pending states and Playing are.
inline bool IsRunning(SampleState s) { return s != SampleState::Unloaded && s != SampleState::Stopped; }

enum class Effect : uint8_t { Filter = 0, Flanger = 1, Reverb = 2, Delay = 3 };
constexpr int EffectCount = 4;

enum class SampleKind : uint8_t { Loop, OneShot };

// The shape of a pack as the engine is built for it.
struct EngineConfig {
  float beatsPerLoop = 8;
  int loops = 40;
  int oneShots = 8;
  int groups = 12;
  float maxSampleSeconds = 60;  // longer files are refused: a pad never holds more than this
};

// A decoded sample as the audio thread reads it. Made on a loader thread, freed off the audio thread.
struct SampleData {
  std::vector<float> samples;  // interleaved stereo
  int64_t frames = 0;
};

}  // namespace host::sound
