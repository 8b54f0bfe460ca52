#pragma once
// The application's whole sound: the loop engine, the file players and the interface's short clips, mixed
// through one final limiter. It becomes the host's audio source the first time it is asked for, which the
// composition root does at start, before the audio device opens; the sources come and go later.
// Threads: Get, Add, Remove and Clips on the main thread; Render is the audio thread's.
#include "host/sound/ClipPlayer.h"
#include "host/sound/OutputMix.h"

#include <memory>

namespace QUVAudio {

class AudioOutput {
 public:
  // The running host's. Holders keep it alive, so a source can always be removed from it.
  static std::shared_ptr<AudioOutput> Get();

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void Add(host::sound::AudioSource* source) { _mix.Add(source); }
  // Returns once the audio thread no longer reads the source.
  void Remove(host::sound::AudioSource* source) { _mix.Remove(source); }
  host::sound::ClipPlayer& Clips() { return _clips; }

  void Render(float* interleaved, int frames) { _mix.Render(interleaved, frames); }

 private:
  host::sound::OutputMix _mix;
  host::sound::ClipPlayer _clips;
};

}  // namespace QUVAudio
