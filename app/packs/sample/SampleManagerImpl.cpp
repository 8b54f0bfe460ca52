/*
 * Translates between samples and the pad positions the audio engine works with: requests go down
 * by position, and the engine's state reports are looked up in the loaded samples and raised again
 * as events about a sample. It also runs pack downloads, where the list of ids in flight is the
 * shared state: a download adds its id, the answer removes it, and the status query reads it.
 * Download answers arrive through callbacks that hold a Ref to the manager and do nothing once it
 * is gone.
 */
#include "app/packs/sample/SampleManagerImpl.h"

#include "app/audio/AudioEngineConstants.h"
#include "app/audio/AudioEngineInstanciator.h"
#include "app/packs/sample/BeatHighlight.h"
#include "app/packs/sample/SampleLengths.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace TreskScripts::Sample {

using Gorrin::GorrinSample;
using Gorrin::GorrinSamplePackPtr;
using Gorrin::GorrinSampleType;
using QUV::Kit::BaseKit::Utils::Precondition;
using TreskScripts::Utils::CrashlyticsManager;

SampleManagerImpl::SampleManagerImpl(std::vector<GorrinSamplePackPtr> samplePacks,
                                     LastUsedSamplePackStorage* lastUsedSamplePackStorage,
                                     SamplePacksIdsPlayedStorage* samplePacksPlayedStorage,
                                     TreskScripts::Performance::PerformanceRepository* performanceRepository,
                                     QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                     TreskScripts::Event::EventManager* eventManager,
                                     QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager,
                                     TreskScripts::Event::AmplitudeSender* amplitudeSender)
    : _distantSamplePackContentManager(distantSamplePackContentManager),
      _performanceRepository(performanceRepository),
      _asyncJobExecutor(asyncJobExecutor),
      _samplePacks(std::move(samplePacks)),
      _lastUsedSamplePackStorage(lastUsedSamplePackStorage),
      _samplePacksPlayedStorage(samplePacksPlayedStorage),
      _eventManager(eventManager),
      _amplitudeManager(amplitudeSender) {
  // Checked before the engine is built, because the content manager is dereferenced for that call.
  Precondition::CheckNotNull("SampleManagerImpl", lastUsedSamplePackStorage, samplePacksPlayedStorage,
                             performanceRepository, asyncJobExecutor, eventManager, distantSamplePackContentManager,
                             amplitudeSender);
  // These callbacks capture nothing of the manager; they only write to the logs, so they do not
  // depend on how far its construction has come.
  QUVAudio::AudioSystemDelegate delegate{
      [](bool rendering) { host::log::Info("AudioRenderingChanged - {}", rendering ? "True" : "False"); },
      [](const std::string& error) { host::log::Error("AudioSystemError - {}", error); },
      [](const std::string& message) { CrashlyticsManager::Log("MessageForCheckpoint : " + message); },
  };
  _audioEngine = QUVAudio::AudioEngineInstanciator::GetAudioEngine(
      delegate, asyncJobExecutor, *distantSamplePackContentManager, BeatHighlight::BeatHighlightHalfDuration());
  _samplePacksIdsPlayed = _samplePacksPlayedStorage->ReadSamplePacksIdsPlayed();
  _stateChangeSubscription =
      _audioEngine->SampleStateChange().Subscribe([this](int position, QUVAudio::SampleState state) {
        // The engine knows only positions, so the sample comes from the map of the current pack. A
        // position missing there has no sample to report, and the report is logged and dropped.
        auto it = _loadedSamples.find(position);
        if (it == _loadedSamples.end()) {
          host::log::Warn("[SampleManager] A state report for pad {}, which the current pack does not use", position);
          return;
        }
        SetSampleState(it->second, state);
      });
}

SampleManagerImpl::~SampleManagerImpl() {
  // The executor outlives the manager, so a loading job left on it could go on after the engine
  // owned here is destroyed.
  if (_loadingJob) _asyncJobExecutor->Cancel(_loadingJob);
}

void SampleManagerImpl::ApplicationActiveStatusChange(bool activeApplication) {
  _audioEngine->ApplicationActiveStatusChange(activeApplication);
}

QUVAudio::SampleState SampleManagerImpl::GetSampleState(const GorrinSample& sample) {
  return _audioEngine->ReadSampleState(sample.Position());
}

void SampleManagerImpl::StartSample(const GorrinSample& sample) {
  if (sample.Type() == GorrinSampleType::Loop)
    _audioEngine->RegisterLoop(sample.Position());
  else
    _audioEngine->PlayOneShot(sample.Position());
}

void SampleManagerImpl::StartSample(const std::vector<GorrinSample>& samples) {
  // Loops are collected first so that they reach the engine in one call: loop 3, one-shot 5, loop
  // 7 becomes RegisterLoop({3, 7}) and then PlayOneShot(5). With no loops in the list,
  // RegisterLoop is not called at all.
  std::vector<int> loops;
  for (const auto& s : samples)
    if (s.Type() == GorrinSampleType::Loop) loops.push_back(s.Position());
  if (!loops.empty()) _audioEngine->RegisterLoop(loops);
  for (const auto& s : samples)
    if (s.Type() == GorrinSampleType::OneShot) _audioEngine->PlayOneShot(s.Position());
}

void SampleManagerImpl::StopSample(const GorrinSample& sample) {
  if (sample.Type() == GorrinSampleType::Loop)
    _audioEngine->StopLoop(sample.Position());
  else
    _audioEngine->StopOneShot(sample.Position());
}

void SampleManagerImpl::StopAllSamples(bool keepSequencerRunning) { _audioEngine->InterruptAll(keepSequencerRunning); }

float SampleManagerImpl::GetOneShotDuration(const GorrinSample& sample) {
  // The type is checked here, before the engine is asked, so a loop's position never reaches the
  // one-shot query.
  if (sample.Type() != GorrinSampleType::OneShot)
    throw host::ArgumentError("Can't get oneShot duration for sample " + sample.Id());
  return _audioEngine->GetOneShotDuration(sample.Position());
}

GorrinSamplePackPtr SampleManagerImpl::GetSamplePack(const std::string& samplePackId) {
  Precondition::CheckNeitherNullOrEmpty(std::string_view(samplePackId), "samplePackId is null or empty");
  // A linear search in catalogue order; if two packs shared an id, the first would be returned.
  for (const auto& pack : _samplePacks)
    if (pack->Id() == samplePackId) return pack;
  throw host::ArgumentError("Unknow pack id " + samplePackId);
}

GorrinSamplePackPtr SampleManagerImpl::GetDefaultSamplePack() {
  for (const auto& pack : _samplePacks)
    if (pack->Id() == SampleConst::DefaultSamplePack) return pack;
  // The caller passed no id that could be wrong, so a missing default is reported as an invalid
  // state rather than a bad argument.
  throw host::InvalidOperation(std::string("Could not find default sample pack ") + SampleConst::DefaultSamplePack +
                               ", something is wrong with the sample pack list");
}

// Only raises the event: nothing is stored and the engine is not told, so GetSampleState still
// answers with the engine's own state. The engine's reports pass through here too.
void SampleManagerImpl::SetSampleState(const GorrinSample& sample, QUVAudio::SampleState sampleState) {
  _sampleStateChanged.Raise(sample, sampleState);
}

void SampleManagerImpl::DownloadSamplePack(const GorrinSamplePackPtr& samplePack,
                                           std::function<void(bool)> completionCallback) {
  Precondition::CheckNotNull(samplePack, "samplePack is null");
  // Copied, because the callbacks below need the id after this call has returned.
  const std::string id = samplePack->Id();
  const std::string fileId = samplePack->PackFilesIdContainer().GetSamplesFileId();
  // An embedded pack is held from the first start on, but the system may empty the cache it was unpacked
  // into: then it is fetched like any other, or its caller would wait for ever.
  if (std::ranges::find(_downloadingSamplePacks, id) != _downloadingSamplePacks.end()) return;
  // Tested before the check for stored files, so an unplayable pack is answered with a failure
  // even when its files are already on the device.
  if (!IsPlayable(*samplePack)) {
    // Its files would be of no use: it fails as a download does, on a later frame, and the screens say so.
    host::log::Error("[SampleManager] The pack {} has the tempo {}, which the engine cannot play", id,
                     samplePack->Bpm());
    host::Ref<SampleManagerImpl> self(this);
    AnswerLater(
        [self, id, completionCallback](bool) {
          if (!self) return;
          self->_downloadStatusChanged.Raise(id, SamplePackDownloadStatus::NotDownloaded);
          if (completionCallback) completionCallback(false);
        },
        false);
    return;
  }
  if (_distantSamplePackContentManager->IsStoredLocally(fileId)) return;

  // Listed before the event and the request: a listener that asks for the status during the event
  // already reads Downloading, and the answer finds the entry to erase however soon it comes.
  _downloadingSamplePacks.push_back(id);
  _downloadStatusChanged.Raise(id, SamplePackDownloadStatus::Downloading);
  host::Ref<SampleManagerImpl> self(this);
  // The length limits go along with the request, computed from this pack's samples and tempo.
  _distantSamplePackContentManager->DownloadPackSamplesIfNeeded(
      fileId, SampleLengthsOf(*samplePack), [self, id, completionCallback](bool success) {
        if (!self) return;
        // Erased before the event and the callback, so either of them can read the final status
        // or, after a failure, ask for the same pack again without being turned away as already
        // downloading.
        std::erase(self->_downloadingSamplePacks, id);
        self->_downloadStatusChanged.Raise(
            id, success ? SamplePackDownloadStatus::Downloaded : SamplePackDownloadStatus::NotDownloaded);
        if (completionCallback) completionCallback(success);
      });
}

bool SampleManagerImpl::IsPlayable(const Gorrin::GorrinSamplePack& samplePack) {
  return QUVAudio::AudioEngineConstants::IsPlayableTempo(samplePack.Bpm());
}

SamplePackDownloadStatus SampleManagerImpl::GetSamplePackDownloadStatus(const GorrinSamplePackPtr& samplePack) {
  // A pack the engine cannot play is never ready to be chosen, whatever files it has.
  if (!IsPlayable(*samplePack)) return SamplePackDownloadStatus::NotDownloaded;
  // Tested before storage, so a pack in flight reads as Downloading until its answer has come,
  // whatever files are already there.
  if (std::ranges::find(_downloadingSamplePacks, samplePack->Id()) != _downloadingSamplePacks.end())
    return SamplePackDownloadStatus::Downloading;
  if (_distantSamplePackContentManager->IsStoredLocally(samplePack->PackFilesIdContainer().GetSamplesFileId()))
    return SamplePackDownloadStatus::Downloaded;
  return SamplePackDownloadStatus::NotDownloaded;
}

}  // namespace TreskScripts::Sample
