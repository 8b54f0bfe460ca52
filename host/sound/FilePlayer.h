#pragma once
// Plays one audio file at a time (MP3, AAC and what the sample reader takes), streamed: a decoder thread
// keeps about a second decoded ahead and the audio thread plays from it. The total time is the file's
// true length, measured from its packets when it is loaded.
//
// Threads: the controls are for one thread (the main thread); MixInto is the audio thread's; the completion
// callback runs on the player's decoder thread, once each time a track plays to its end. A track
// that fails to decode part way ends there, after what was decoded, and completes as well.
#include "host/sound/AudioSource.h"

#include <functional>
#include <memory>
#include <string>

namespace host::sound {

class FilePlayer final : public AudioSource {
 public:
  explicit FilePlayer(std::function<void()> onCompletion = {});
  ~FilePlayer() override;
  FilePlayer(const FilePlayer&) = delete;
  FilePlayer& operator=(const FilePlayer&) = delete;

  const std::string& Id() const;
  // A path, or "file://" followed by one. A file that cannot be read is logged and leaves nothing loaded.
  void LoadFile(const std::string& uri);
  bool Loaded() const;
  void Play();   // after the end, plays again from the start
  void Pause();  // keeps the position
  void Stop();   // back to the start
  bool IsPlaying() const;
  float GetTotalTime() const;
  float GetCurrentTime() const;
  void Seek(float seconds);  // clamped to the track

  void MixInto(float* out, int frames) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::sound
