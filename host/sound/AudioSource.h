#pragma once
// Something that adds its sound to the output, block by block, on the audio thread.
namespace host::sound {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Audio thread: adds `frames` interleaved stereo frames into `out`. Must not lock, allocate or block.
  virtual void MixInto(float* out, int frames) = 0;
};

}  // namespace host::sound
