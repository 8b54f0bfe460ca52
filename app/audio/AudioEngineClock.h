#pragma once
// Whole beats of the engine's global beat position, read once per frame: the engine keeps time, the clock
// only notices when the whole beat changes, however far the position moved since the last frame.
// Main thread.
#include "host/core/Event.h"

#include <functional>
#include <optional>

namespace QUVAudio {

class AudioEngine;

class AudioEngineClock {
 public:
  using ClockBeatChange = std::function<void()>;

  // `offset` in beats shifts the position read from the engine before it is cut into beats.
  AudioEngineClock(AudioEngine* engine, int beatCount, std::optional<float> offset);

  host::Event<>& ClockBeatEvent() { return _clockBeatEvent; }

  // The first update only starts the clock and the second learns the beat; later ones raise the event once
  // whenever the beat differs from the last one seen.
  void Update();
  int GetBeatFromTime(float beatTime) const;

 private:
  host::Event<> _clockBeatEvent;
  AudioEngine* _audioEngine;
  int _beatCount;
  std::optional<float> _offset;
  std::optional<float> _clockTime;
  std::optional<int> _clockBeat;
};

}  // namespace QUVAudio
