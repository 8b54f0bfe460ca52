#pragma once
// The pad scene's preview manager: a scene component that builds the implementation when it first runs, owns
// it and serves the same interface, re-raising each of its reports. Main thread.
#include "app/packs/preview/PreviewManager.h"
#include "host/scene/Component.h"

#include <memory>

namespace TreskScripts::Audio::Preview {

class PreviewManagerBehaviour final : public host::Component, public PreviewManager {
 public:
  PreviewManagerBehaviour();
  ~PreviewManagerBehaviour() override;

  host::Event<Gorrin::GorrinSamplePackPtr, PreviewStatus>& PreviewStatusChanged() override {
    return _previewStatusChanged;
  }
  // Before the component first runs there is nothing to play: a start is refused, the rest reads as stopped.
  void StartPreview(const Gorrin::GorrinSamplePackPtr& samplePack, const std::string& source) override;
  void StopPreview() override;
  PreviewStatus GetPreviewStatus(const Gorrin::GorrinSamplePackPtr& samplePack) const override;
  bool IsAPreviewAlreadyPlaying() const override;

  // Set by the pad scene before the component first runs; a null one is taken from the application graph.
  QUV::Audio::AudioPlayer* previewPlayer = nullptr;
  QUVFiles::DistantSamplePackContentManager* packContentStore = nullptr;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor = nullptr;
  TreskScripts::Event::EventManager* eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* amplitudeSender = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  host::Event<Gorrin::GorrinSamplePackPtr, PreviewStatus> _previewStatusChanged;
  std::unique_ptr<PreviewManagerImpl> _previewManager;
  host::Subscription _relay;
};

}  // namespace TreskScripts::Audio::Preview
