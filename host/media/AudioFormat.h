#pragma once
// What the program's audio looks like once decoded: 48 kHz, stereo, interleaved float.
#include <cstdint>
#include <vector>

namespace host::media {

constexpr int SampleRate = 48000;
constexpr int Channels = 2;

// Which containers and codecs a reader accepts. Anything else is refused before a decoder runs.
enum class AudioFormats {
  Samples,  // pad samples: Opus in Ogg, MP3, WAV
  Tracks,   // whole tracks and recordings: MP3, AAC (ADTS or MP4), and what Samples accepts
};

// A whole file, decoded and trimmed of codec padding.
struct DecodedAudio {
  std::vector<float> samples;  // frames * Channels
  int64_t Frames() const { return static_cast<int64_t>(samples.size()) / Channels; }
  double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
};

}  // namespace host::media
