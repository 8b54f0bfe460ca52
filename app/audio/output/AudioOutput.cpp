#include "app/audio/output/AudioOutput.h"

#include "host/core/Host.h"

namespace QUVAudio {
namespace {

// The host's slot holds the output; it stops being the audio source when the host ends.
struct OutputSlot {
  std::shared_ptr<AudioOutput> output;
  ~OutputSlot() {
    if (output) host::Host::Current().SetAudioSource(nullptr);
  }
};

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::Get() {
  auto& slot = host::Host::Current().Slot<OutputSlot>();
  if (!slot.output) {
    slot.output = std::make_shared<AudioOutput>();
    AudioOutput* output = slot.output.get();
    host::Host::Current().SetAudioSource(
        [output](float* interleaved, int frames) { output->Render(interleaved, frames); });
  }
  return slot.output;
}

AudioOutput::AudioOutput() { _mix.Add(&_clips); }

AudioOutput::~AudioOutput() { _mix.Remove(&_clips); }

}  // namespace QUVAudio
