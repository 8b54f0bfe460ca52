#pragma once
// Plays one pack's preview at a time through the preview file player, and tells listeners when a pack's
// preview starts and stops. A preview is fetched through the pack content store and played from a copy in the
// cache; a stop, or another pack's preview, while the file is still being fetched cancels the fetch.
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/audio/player/AudioPlayer.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "host/core/Event.h"
#include "host/scene/Ref.h"
#include "kits/base-kit/async/AsyncJob.h"

#include <memory>
#include <string>

namespace TreskScripts::Audio::Preview {

enum class PreviewStatus { Stopped = 0, Loading = 1, Playing = 2 };

// Main thread.
class PreviewManager {
 public:
  virtual ~PreviewManager() = default;
  virtual host::Event<Gorrin::GorrinSamplePackPtr, PreviewStatus>& PreviewStatusChanged() = 0;
  // `source` names the screen that asks ("suggestion", "lesson_list"). The pack already previewed (the same
  // object) is left playing.
  virtual void StartPreview(const Gorrin::GorrinSamplePackPtr& samplePack, const std::string& source) = 0;
  virtual void StopPreview() = 0;
  // Playing from the start of a pack's preview (while it is fetched too) to its end; Stopped otherwise.
  virtual PreviewStatus GetPreviewStatus(const Gorrin::GorrinSamplePackPtr& samplePack) const = 0;
  virtual bool IsAPreviewAlreadyPlaying() const = 0;
};

class PreviewManagerImpl final : public host::Object, public PreviewManager {
 public:
  // Every preview is reported to both analytics; the event manager may be null, the others may not.
  PreviewManagerImpl(QUV::Audio::AudioPlayer* previewPlayer,
                     QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager,
                     QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                     TreskScripts::Event::EventManager* eventManager,
                     TreskScripts::Event::AmplitudeSender* amplitudeSender);
  ~PreviewManagerImpl() override;

  host::Event<Gorrin::GorrinSamplePackPtr, PreviewStatus>& PreviewStatusChanged() override {
    return _previewStatusChanged;
  }
  void StartPreview(const Gorrin::GorrinSamplePackPtr& samplePack, const std::string& source) override;
  void StopPreview() override;
  PreviewStatus GetPreviewStatus(const Gorrin::GorrinSamplePackPtr& samplePack) const override;
  bool IsAPreviewAlreadyPlaying() const override { return _previewedSamplePack != nullptr; }

 private:
  static host::Routine Playback(PreviewManagerImpl* self, std::string fetchedPath);
  void OnPreviewFetched(const std::optional<std::string>& path, const std::optional<std::string>& error);
  void SetStatus(PreviewStatus status);
  void EndPreview();

  host::Event<Gorrin::GorrinSamplePackPtr, PreviewStatus> _previewStatusChanged;
  QUV::Audio::AudioPlayer* _previewPlayer;
  QUVFiles::DistantSamplePackContentManager* _distantSamplePackContentManager;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  TreskScripts::Event::EventManager* _eventManager;
  TreskScripts::Event::AmplitudeSender* _amplitudeSender;
  Gorrin::GorrinSamplePackPtr _previewedSamplePack;
  PreviewStatus _previewStatus = PreviewStatus::Stopped;
  QUV::Kit::BaseKit::Async::AsyncJobPtr _previewAsyncJob;
  // Counts fetches; an answer for an earlier one arrives after a stop and is dropped.
  uint64_t _fetch = 0;
};

}  // namespace TreskScripts::Audio::Preview
