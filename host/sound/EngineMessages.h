#pragma once
// What crosses between the engine's callers and its audio thread. Plain values: a queue slot is copied,
// never allocated.
#include "host/sound/SoundTypes.h"

#include <cstdint>

namespace host::sound {

struct EngineCommand {
  enum class Type : uint8_t {
    SetTempo,      // value = bpm
    LoadSlot,      // kind, index, group, generation
    SampleReady,   // kind, index, generation, data
    SampleFailed,  // kind, index, generation
    UnloadSlot,    // kind, index
    StartLoop,     // index, value = beat
    StopLoop,      // index, value = beat
    StartOneShot,  // index
    StopOneShot,   // index
    StopAll,
    StartSequencer,
    StopSequencer,
    EffectActive,  // effect, flag
    GroupSend,     // effect, group, flag
    EffectXY,      // effect, x, y
  };
  Type type{};
  SampleKind kind{};
  Effect effect{};
  bool flag = false;
  int index = 0;
  int group = 0;
  uint64_t generation = 0;
  double value = 0;
  float x = 0, y = 0;
  SampleData* data = nullptr;
};

struct EngineReport {
  enum class Type : uint8_t {
    Status,   // kind, index, status, generation
    Release,  // data: no voice reads it any more
  };
  Type type{};
  SampleKind kind{};
  SampleState status{};
  int index = 0;
  uint64_t generation = 0;
  SampleData* data = nullptr;
};

}  // namespace host::sound
