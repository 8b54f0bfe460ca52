/*
 * Compares the engine's position, cut to whole beats, with the last beat seen and raises an event
 * on a difference.
 */
#include "app/audio/AudioEngineClock.h"

#include "app/audio/AudioEngine.h"

#include <cmath>

namespace QUVAudio {

AudioEngineClock::AudioEngineClock(AudioEngine* engine, int beatCount, std::optional<float> offset)
    : _audioEngine(engine), _beatCount(beatCount), _offset(offset) {}

void AudioEngineClock::Update() {
  if (!_audioEngine) return;
  float t = _audioEngine->GlobalLoopPosition();
  if (!_clockTime) {
    _clockTime = t;
    return;
  }
  int beat = GetBeatFromTime(t);
  if (_clockBeat == beat) return;
  bool known = _clockBeat.has_value();
  _clockBeat = beat;
  if (known) _clockBeatEvent.Raise();
}

int AudioEngineClock::GetBeatFromTime(float beatTime) const {
  if (_offset) {
    beatTime += *_offset;
    // Wraps a shifted position back into the loop: with 8 beats and an offset of -0.5, position
    // 0.2 becomes -0.3, then 7.7, which is beat 7.
    if (beatTime < 0) beatTime += static_cast<float>(_beatCount);
    if (beatTime > static_cast<float>(_beatCount)) beatTime -= static_cast<float>(_beatCount);
  }
  return static_cast<int>(std::floor(beatTime));
}

}  // namespace QUVAudio
