#pragma once
// Makes the platform's audio engine gateway. Main thread.
#include "app/audio/AudioEngine.h"
#include "app/packs/content/DistantSamplePackContentManager.h"

#include <memory>

namespace QUV::Kit::BaseKit::Async {
class AsyncJobExecutor;
}

namespace QUVAudio {

struct AudioEngineInstanciator {
  // The delegate and the executor serve platforms whose audio system needs them; this one does not.
  static std::unique_ptr<AudioEngine> GetAudioEngine(
      const AudioSystemDelegate& audioSystemDelegate, QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
      TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackContentManager, float uiTimingOffset);
};

}  // namespace QUVAudio
