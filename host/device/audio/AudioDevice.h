#pragma once
// The sound card: 48 kHz stereo float in blocks of 256 frames, pulled from a render function on the
// device's thread. Without a card (none, a dummy driver, or one that was unplugged) it says so once in the
// log, goes on calling the render function at the real rate on a timer thread so that the music keeps its
// time, and tries again every few seconds; a card that appears is taken up.
// Threads: construct and destroy on one thread; the render function is called on the device's thread or
// the timer thread, never on both at once.
#include <functional>
#include <memory>

namespace host::device {

class AudioDevice {
 public:
  static constexpr int SampleRate = 48000;
  static constexpr int BlockFrames = 256;
  using RenderFunction = std::function<void(float* interleaved, int frames)>;

  explicit AudioDevice(RenderFunction render);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Whether a real card plays the sound at the moment. Any thread.
  bool HasDevice() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace host::device
