#pragma once
// The one implementation of both the pack side and the recording side. Built by the pad scene with every pack
// of the catalogue, updated by it every frame; it creates the audio engine gateway and owns it.
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/packs/history/LastUsedSamplePackStorage.h"
#include "app/packs/history/SamplePacksIdsPlayedStorage.h"
#include "app/packs/sample/SampleManager.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "host/scene/Ref.h"
#include "kits/base-kit/async/AsyncJob.h"

#include <map>
#include <memory>
#include <set>

namespace TreskScripts::Sample {

class SampleManagerImpl final : public host::Object, public SampleManager, public RecordManager {
 public:
  // None of the collaborators may be null; each must outlive the manager.
  SampleManagerImpl(std::vector<Gorrin::GorrinSamplePackPtr> samplePacks,
                    LastUsedSamplePackStorage* lastUsedSamplePackStorage,
                    SamplePacksIdsPlayedStorage* samplePacksPlayedStorage,
                    TreskScripts::Performance::PerformanceRepository* performanceRepository,
                    QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                    TreskScripts::Event::EventManager* eventManager,
                    QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager,
                    TreskScripts::Event::AmplitudeSender* amplitudeSender);
  ~SampleManagerImpl() override;

  host::Event<const std::string&>& CurrentSamplePackIdChangedEvent() override { return _currentSamplePackIdChanged; }
  host::Event<const Gorrin::GorrinSample&, QUVAudio::SampleState>& SampleStateChangedEvent() override {
    return _sampleStateChanged;
  }
  host::Event<const std::string&, SamplePackDownloadStatus>& SamplePackDownloadStatusChanged() override {
    return _downloadStatusChanged;
  }
  // A pack selected for the first time ever.
  host::Event<const std::string&>& OnNewSamplePackStateChangedEvent() { return _newSamplePackStateChanged; }

  QUVAudio::AudioEngine& GetAudioEngineRef() override { return *_audioEngine; }
  void Update() override { _audioEngine->Update(); }
  void ApplicationActiveStatusChange(bool activeApplication) override;
  QUVAudio::SampleState GetSampleState(const Gorrin::GorrinSample& sample) override;
  void StartSample(const Gorrin::GorrinSample& sample) override;
  void StartSample(const std::vector<Gorrin::GorrinSample>& samples) override;
  void StopSample(const Gorrin::GorrinSample& sample) override;
  void StopAllSamples(bool keepSequencerRunning) override;
  float GetOneShotDuration(const Gorrin::GorrinSample& sample) override;
  std::optional<std::string> GetCurrentSamplePackId() override { return _currentSamplePackId; }
  void SetCurrentSamplePackId(const std::string& samplePackId, TreskScripts::Common::ScreenNavigationEnum origin,
                              std::function<void(bool)> loadingCallback) override;
  Gorrin::GorrinSamplePackPtr GetSamplePack(const std::string& samplePackId) override;
  std::vector<Gorrin::GorrinSamplePackPtr> GetAllSamplePacks() override { return _samplePacks; }
  void SetSampleState(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState) override;
  void DownloadSamplePack(const Gorrin::GorrinSamplePackPtr& samplePack,
                          std::function<void(bool)> completionCallback) override;
  SamplePackDownloadStatus GetSamplePackDownloadStatus(const Gorrin::GorrinSamplePackPtr& samplePack) override;
  Gorrin::GorrinSamplePackPtr GetDefaultSamplePack() override;
  // The engine holds no samples to wait for before any pack was chosen: that is not a pack loaded.
  bool IsSamplePackLoaded() override { return _currentSamplePackId && _audioEngine->AreSamplesLoaded(); }

  void StartRecording() override;
  float StopRecording() override;
  void EncodeRecording(PerformanceCreationCallback callback, float duration) override;
  QUVAudio::RecordState RecordingState() override;
  host::Event<QUVAudio::RecordState>& RecordStateChanged() override { return _recordStateChanged; }
  host::Event<const std::optional<TreskScripts::Performance::Performance>&>& RecordingInterrupted() override {
    return _recordingInterrupted;
  }
  // A capture that an earlier run left without its take (it was killed during the take) becomes a take of the
  // pack it was recorded on, saved as any other; the callback hears it, or none. False when there was none.
  bool RecoverLeftoverRecording(const PerformanceCreationCallback& callback);

 private:
  // Steps that follow once the pack's archive is unpacked.
  void LoadPack(const Gorrin::GorrinSamplePackPtr& pack, TreskScripts::Common::ScreenNavigationEnum origin,
                const std::function<void(bool)>& loadingCallback);
  void SaveInterruptedRecording();
  void EncodeFor(const std::string& packId, const PerformanceCreationCallback& callback, float duration);
  // Answers the callback on the next frame, so no caller is ever answered inside its own call.
  void AnswerLater(const std::function<void(bool)>& callback, bool success);
  // The engine plays the tempo of the pack.
  static bool IsPlayable(const Gorrin::GorrinSamplePack& samplePack);
  static host::Routine WaitForSamplesLoaded(QUVAudio::AudioEngine* audioEngine);
  static host::Routine NextFrame();

  std::unique_ptr<QUVAudio::AudioEngine> _audioEngine;
  QUVFiles::DistantSamplePackContentManager* _distantSamplePackContentManager;
  TreskScripts::Performance::PerformanceRepository* _performanceRepository;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  std::vector<Gorrin::GorrinSamplePackPtr> _samplePacks;
  std::map<int, Gorrin::GorrinSample> _loadedSamples;
  std::vector<std::string> _downloadingSamplePacks;
  LastUsedSamplePackStorage* _lastUsedSamplePackStorage;
  SamplePacksIdsPlayedStorage* _samplePacksPlayedStorage;
  std::optional<std::string> _currentSamplePackId;
  std::set<std::string> _samplePacksIdsPlayed;
  TreskScripts::Event::EventManager* _eventManager;
  TreskScripts::Event::AmplitudeSender* _amplitudeManager;

  QUV::Kit::BaseKit::Async::AsyncJobPtr _loadingJob;
  // Counts selections that wait for an archive to be unpacked; an answer for an older one is not applied.
  uint64_t _selection = 0;
  host::Subscription _stateChangeSubscription;

  host::Event<const std::string&> _currentSamplePackIdChanged;
  host::Event<const Gorrin::GorrinSample&, QUVAudio::SampleState> _sampleStateChanged;
  host::Event<const std::string&, SamplePackDownloadStatus> _downloadStatusChanged;
  host::Event<const std::string&> _newSamplePackStateChanged;
  host::Event<QUVAudio::RecordState> _recordStateChanged;
  host::Event<const std::optional<TreskScripts::Performance::Performance>&> _recordingInterrupted;
};

}  // namespace TreskScripts::Sample
