#pragma once
// Encodes 48 kHz stereo float into an AAC file in ADTS framing, fed a piece at a time so that memory stays
// constant however long the input. Raises IoError when the file cannot be written (a full disk included).
// One thread at a time may use an instance.
#include <cstdint>
#include <filesystem>
#include <memory>

namespace host::media {

class AacEncoder {
 public:
  static constexpr int DefaultBitrate = 192000;

  explicit AacEncoder(const std::filesystem::path& path, int bitrate = DefaultBitrate);
  ~AacEncoder();  // without Finish the file is left incomplete
  AacEncoder(const AacEncoder&) = delete;
  AacEncoder& operator=(const AacEncoder&) = delete;

  void Write(const float* interleaved, int64_t frames);
  // Flushes the encoder and closes the file; raises IoError when anything failed to reach the disk.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::media
