/*
 * Builds the Android gateway from the samples folder lookup and the timing offset, and hands its
 * ownership to the caller; the lookup is passed by reference.
 */
#include "app/audio/AudioEngineInstanciator.h"

#include "app/audio/android/AndroidAudioEngine.h"

namespace QUVAudio {

std::unique_ptr<AudioEngine> AudioEngineInstanciator::GetAudioEngine(
    const AudioSystemDelegate&, QUV::Kit::BaseKit::Async::AsyncJobExecutor*,
    TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackContentManager, float uiTimingOffset) {
  return std::make_unique<Android::AndroidAudioEngine>(distantSamplePackContentManager, uiTimingOffset);
}

}  // namespace QUVAudio
