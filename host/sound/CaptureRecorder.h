#pragma once
// Records the engine's output into a raw capture file: the audio thread pushes each block into a FIFO and a
// writer thread drains it to disk, so the audio thread never touches the file and memory stays constant
// however long the take. A block that finds the FIFO full is dropped and counted.
// The capture file is interleaved stereo float at 48 kHz in the machine's byte order.
#include "host/sound/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace host::sound {

class CaptureRecorder {
 public:
  explicit CaptureRecorder(size_t fifoFrames = 48000 * 2);
  ~CaptureRecorder();
  CaptureRecorder(const CaptureRecorder&) = delete;
  CaptureRecorder& operator=(const CaptureRecorder&) = delete;

  // Caller's thread (one at a time). Start answers false when the file cannot be created.
  bool Start(const std::filesystem::path& path);
  // The capture's path, or empty when nothing is recording or the file could not be written in full.
  std::string Stop();
  bool Recording() const { return _armed.load(); }
  int64_t Overruns() const { return _overruns.load(); }
  // The frames the audio thread handed over while armed, dropped blocks included: the length of the take as
  // it was played, which the wall clock does not give when a device delivers fewer frames than its time.
  int64_t Frames() const { return _frames.load(); }

  // Audio thread.
  void Push(const float* interleaved, int frames);

 private:
  void Drain();

  SpscRing _fifo;
  std::atomic<bool> _armed{false}, _writing{false}, _stopWriter{false};
  std::atomic<int64_t> _overruns{0}, _frames{0};
  std::thread _writer;
  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  bool _failed = false;  // writer thread only until joined
};

}  // namespace host::sound
