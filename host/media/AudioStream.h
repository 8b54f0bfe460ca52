#pragma once
// Reads one local audio file as 48 kHz stereo float, a piece at a time, with codec padding trimmed.
// Raises IoError when the file cannot be opened and FormatError when it is not audio we accept.
// One thread at a time may use an instance.
#include "host/media/AudioFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace host::media {

// The rates a file may have, from telephone quality to the highest studio rate. Below it, a file of a few bytes
// is stretched many thousand fold into the engine's 48 kHz (a 1 Hz WAV of 60 samples decodes to 23 MB).
inline constexpr int MinFileSampleRate = 8000;
inline constexpr int MaxFileSampleRate = 384000;

class AudioStream {
 public:
  AudioStream(const std::filesystem::path& path, AudioFormats formats);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Fills up to `frames` frames; fewer only at the end, 0 once it is reached.
  int64_t Read(float* interleaved, int64_t frames);
  // The next Read starts at `seconds` from the start (clamped at 0).
  void Seek(double seconds);
  // The container's estimate, which may be off for streams without an index; -1 when unknown.
  double DurationHint() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// The true length of a file, from its packets rather than the container's estimate, padding excluded.
double ProbeDuration(const std::filesystem::path& path, AudioFormats formats);

// Decodes a whole file; a file longer than `maxSeconds` is a FormatError.
DecodedAudio DecodeAudioFile(const std::filesystem::path& path, AudioFormats formats, double maxSeconds);

}  // namespace host::media
