// Choosing a pack: the checks, unpacking an archive held only as a zip, then loading it into the engine. The
// loading callback and the change event always come on a later frame, so screens that react to them are never
// re-entered from the call that chose.
#include "app/packs/history/HistoryFile.h"
#include "app/packs/sample/BeatHighlight.h"
#include "app/packs/sample/SampleLengths.h"
#include "app/packs/sample/SampleManagerImpl.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Sample {

using Gorrin::GorrinSamplePackPtr;
using QUV::Kit::BaseKit::Async::MakeJob;
using QUV::Kit::BaseKit::Utils::Precondition;
using TreskScripts::Common::ScreenNavigationEnum;
using TreskScripts::Utils::CrashlyticsManager;

host::Routine SampleManagerImpl::NextFrame() { co_await host::NextFrame(); }

host::Routine SampleManagerImpl::WaitForSamplesLoaded(QUVAudio::AudioEngine* audioEngine) {
  // Until() would not yield when the samples are loaded already, and the job would end inside the call.
  co_await host::NextFrame();
  co_await host::Until([audioEngine] { return audioEngine->AreSamplesLoaded(); });
}

void SampleManagerImpl::AnswerLater(const std::function<void(bool)>& callback, bool success) {
  if (!callback) return;
  _asyncJobExecutor->Execute(MakeJob(NextFrame(), [callback, success](bool) { callback(success); }));
}

void SampleManagerImpl::SetCurrentSamplePackId(const std::string& samplePackId, ScreenNavigationEnum origin,
                                               std::function<void(bool)> loadingCallback) {
  Precondition::CheckNeitherNullOrEmpty(std::string_view(samplePackId), "samplePackId is null or empty");
  GorrinSamplePackPtr pack = GetSamplePack(samplePackId);
  if (!IsPlayable(*pack)) {
    // Refused before anything changes: the pack in play keeps playing.
    host::log::Error("[SampleManager] The pack {} has the tempo {}, which the engine cannot play", samplePackId,
                     pack->Bpm());
    AnswerLater(loadingCallback, false);
    return;
  }
  const std::string fileId = pack->PackFilesIdContainer().GetSamplesFileId();
  if (!_distantSamplePackContentManager->IsStoredLocally(fileId))
    throw host::InvalidOperation("Can't set the sample pack " + samplePackId + " because it's not downloaded");
  if (_currentSamplePackId == samplePackId) {
    host::log::Warn("Sample pack already loaded");
    if (loadingCallback) loadingCallback(true);
    return;
  }

  // The store counts a zip that the files kit holds as stored, but the engine can only read an unpacked
  // folder. Asking for the samples answers inside the call when they are unpacked, and unpacks them otherwise.
  const uint64_t selection = ++_selection;
  auto inCall = std::make_shared<bool>(true);
  auto answeredInCall = std::make_shared<std::optional<bool>>();
  host::Ref<SampleManagerImpl> self(this);
  _distantSamplePackContentManager->DownloadPackSamplesIfNeeded(
      fileId, SampleLengthsOf(*pack),
      [self, inCall, answeredInCall, selection, pack, origin, loadingCallback](bool unpacked) {
        if (*inCall) {
          *answeredInCall = unpacked;
          return;
        }
        if (!self) return;
        if (!unpacked || selection != self->_selection) {
          if (!unpacked) host::log::Error("[SampleManager] The samples of {} cannot be unpacked", pack->Id());
          if (loadingCallback) loadingCallback(false);
          return;
        }
        self->LoadPack(pack, origin, loadingCallback);
      });
  *inCall = false;
  if (!answeredInCall->has_value()) return;  // unpacking; the rest follows when it ends
  if (**answeredInCall)
    LoadPack(pack, origin, loadingCallback);
  else {
    host::log::Error("[SampleManager] The samples of {} cannot be unpacked", samplePackId);
    AnswerLater(loadingCallback, false);
  }
}

void SampleManagerImpl::LoadPack(const GorrinSamplePackPtr& pack, ScreenNavigationEnum origin,
                                 const std::function<void(bool)>& loadingCallback) {
  const std::string id = pack->Id();
  if (origin != ScreenNavigationEnum::LaunchScreen) _amplitudeManager->SendSamplePackLoaded(id);
  // A take in progress belongs to the pack it was played on: it ends and is saved before that pack goes.
  if (_audioEngine->RecordingState() == QUVAudio::RecordState::Recording) SaveInterruptedRecording();
  StopAllSamples(false);

  _currentSamplePackId = id;
  _eventManager->SendPackLoadedFromCatalogEvent(id);
  // The last pack's samples go: a late report about a pad must not find a sample of a pack no longer loaded.
  _loadedSamples.clear();
  for (const auto& sample : pack->Samples()) _loadedSamples.insert_or_assign(sample.Position(), sample);

  if (!_samplePacksIdsPlayed.contains(id)) {
    _samplePacksIdsPlayed.insert(id);
    _newSamplePackStateChanged.Raise(id);
    KeepHistoryIfPossible("list of packs played",
                          [this] { _samplePacksPlayedStorage->WriteSamplePacksIdsPlayed(_samplePacksIdsPlayed); });
  }

  try {
    _audioEngine->LoadSamplePack(pack);
  } catch (const std::exception& e) {
    // The archive was unpacked a moment ago; only a disk that fails in between gets here.
    host::log::Error("[SampleManager] The pack {} cannot be loaded: {}", id, e.what());
    CrashlyticsManager::LogException("Load sample pack failed " + id);
    AnswerLater(loadingCallback, false);
    return;
  }
  CrashlyticsManager::Log("Load sample pack " + id);
  BeatHighlight::SetBeatHighlightHalfDuration(30.0f / static_cast<float>(pack->Bpm()));
  KeepHistoryIfPossible("last pack played", [this, &id] { _lastUsedSamplePackStorage->WriteLastUsedSamplePackId(id); });

  host::Ref<SampleManagerImpl> self(this);
  auto job = MakeJob(WaitForSamplesLoaded(_audioEngine.get()), [self, id, loadingCallback](bool success) {
    if (!self) return;
    self->_loadingJob.reset();
    if (loadingCallback) loadingCallback(success);
    self->_currentSamplePackIdChanged.Raise(id);
  });
  _loadingJob = job;
  _asyncJobExecutor->Execute(job);
}

}  // namespace TreskScripts::Sample
