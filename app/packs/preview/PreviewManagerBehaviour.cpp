/*
 * Connects the pad scene to the preview implementation. OnStart fills the collaborators that are
 * still null, builds the implementation over them and subscribes to its status event; from then on
 * calls go down to the implementation and its reports come back up through this component's own
 * event. The implementation pointer is empty before OnStart and again after OnDestroy, and every
 * forwarding method tests it first.
 */
#include "app/packs/preview/PreviewManagerBehaviour.h"

#include "app/shell/ApplicationGraph.h"
#include "host/core/Errors.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"

namespace TreskScripts::Audio::Preview {

using ApplicationPackage::ApplicationGraph;

PreviewManagerBehaviour::PreviewManagerBehaviour() = default;
PreviewManagerBehaviour::~PreviewManagerBehaviour() = default;

void PreviewManagerBehaviour::OnStart() {
  // Without a graph the fields stay as the scene set them, so a null one is passed on as null.
  if (ApplicationGraph::Exists()) {
    if (!previewPlayer) previewPlayer = ApplicationGraph::GetPreviewSoundPlayer();
    if (!packContentStore) packContentStore = ApplicationGraph::GetQUVDistantSamplePackManager();
    if (!asyncJobExecutor) asyncJobExecutor = ApplicationGraph::GetAsyncJobExecutorBehaviour();
    if (!eventManager) eventManager = ApplicationGraph::GetEventManager();
    if (!amplitudeSender) amplitudeSender = ApplicationGraph::GetAmplitudeManager();
  }
  _previewManager = std::make_unique<PreviewManagerImpl>(previewPlayer, packContentStore, asyncJobExecutor,
                                                         eventManager, amplitudeSender);
  // Listeners subscribe to the component's own event, which exists from construction, so they can
  // attach before OnStart has built the implementation.
  _relay = _previewManager->PreviewStatusChanged().Subscribe(
      [this](const Gorrin::GorrinSamplePackPtr& pack, PreviewStatus status) {
        if (!pack) throw host::ArgumentError("A preview report names no pack");
        _previewStatusChanged.Raise(pack, status);
      });
}

// The playback routine runs on the job executor: it is cancelled before the implementation goes.
void PreviewManagerBehaviour::OnDestroy() {
  // Dropped first, so a report raised while the implementation is torn down no longer reaches the
  // listeners.
  _relay.Reset();
  _previewManager.reset();
}

void PreviewManagerBehaviour::StartPreview(const Gorrin::GorrinSamplePackPtr& samplePack, const std::string& source) {
  if (!_previewManager) throw host::InvalidOperation("The preview manager has not started yet");
  _previewManager->StartPreview(samplePack, source);
}

void PreviewManagerBehaviour::StopPreview() {
  if (_previewManager) _previewManager->StopPreview();
}

PreviewStatus PreviewManagerBehaviour::GetPreviewStatus(const Gorrin::GorrinSamplePackPtr& samplePack) const {
  return _previewManager ? _previewManager->GetPreviewStatus(samplePack) : PreviewStatus::Stopped;
}

bool PreviewManagerBehaviour::IsAPreviewAlreadyPlaying() const {
  return _previewManager && _previewManager->IsAPreviewAlreadyPlaying();
}

}  // namespace TreskScripts::Audio::Preview
