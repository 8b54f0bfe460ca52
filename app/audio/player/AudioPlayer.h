#pragma once
// Plays whole audio files: a pack's preview, a saved recording. A file is named by a URI ("file://" and an
// absolute path). Times are in seconds. Every operation and event is for the main thread.
#include "host/core/Event.h"

#include <string>

namespace QUV::Audio {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Raised when playing starts or stops, also when a track ends by itself.
  virtual host::Event<bool>& PlayingStateChanged() = 0;
  virtual void Load(const std::string& fileUri) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual float GetTotalTime() = 0;
  virtual float GetCurrentTime() = 0;
  virtual void Seek(float time) = 0;
};

}  // namespace QUV::Audio
