#pragma once
// Streams 16-bit PCM to a WAV file as it is rendered; the header's sizes are written when it closes, so an
// hour of sound never sits in memory. Main thread.
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace rondix::drive {

class WavWriter {
 public:
  // Raises host::IoError when the file cannot be created.
  WavWriter(const std::filesystem::path& path, int rate, int channels);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Interleaved samples, clipped to -1..1. Raises host::IoError when the disk refuses them.
  void Write(const float* interleaved, int frames);
  // Fixes the header and closes the file; later writes raise InvalidOperation. Raises host::IoError.
  void Close();
  int64_t Frames() const { return _frames; }

 private:
  void WriteHeader();

  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  int _rate, _channels;
  int64_t _frames = 0;
};

}  // namespace rondix::drive
