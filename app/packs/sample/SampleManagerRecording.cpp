// A recording from capture to saved recording: the analytics, the timing, the encoding and the save.
#include "app/audio/RecordingFiles.h"
#include "app/packs/sample/SampleManagerImpl.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TreskScripts::Sample {

using QUVAudio::RecordState;
using TreskScripts::Performance::PendingPerformance;
using TreskScripts::Performance::PerformanceUtils;
using TreskScripts::Utils::CrashlyticsManager;

RecordState SampleManagerImpl::RecordingState() { return _audioEngine->RecordingState(); }

void SampleManagerImpl::StartRecording() {
  if (RecordingState() == RecordState::Pending) {
    host::log::Warn("[SampleManager] A recording is still being saved; no new one starts");
    return;
  }
  const std::string packId = _currentSamplePackId.value_or("");
  _eventManager->SendUserRecordStartedEvent();
  _amplitudeManager->SendUserRecordStarted(packId);
  CrashlyticsManager::Log("AudioEngine start recording");
  _audioEngine->StartRecording();
  try {
    host::io::WriteFileAtomic(QUVAudio::RecordingFiles::CapturePackPath(), packId);
  } catch (const std::exception& e) {
    // The take goes on; only a recovery after a kill would not know its pack.
    host::log::Warn("The pack of the take is not noted: {}", e.what());
  }
  _recordStateChanged.Raise(RecordingState());
}

float SampleManagerImpl::StopRecording() {
  const std::string packId = _currentSamplePackId.value_or("");
  _eventManager->SendUserRecordStoppedEvent();
  CrashlyticsManager::Log("AudioEngine stop recording");
  bool captured = _audioEngine->StopRecording();
  // The take lasts as long as the frames it recorded; the clock runs on while a device delivers fewer. A take
  // of no frame still answers a length above 0, so that it goes to the encoder, which refuses it and frees the
  // recorder as any failed encoding does.
  const float duration = captured ? std::max(_audioEngine->TakeSeconds(), std::numeric_limits<float>::min()) : 0;
  _amplitudeManager->SendUserRecordStopped(packId, duration);
  _recordStateChanged.Raise(RecordingState());
  if (captured) return duration;
  CrashlyticsManager::LogException("[AudioEngine] Record ended with an error");
  host::log::Error("Audio Engine failed to record");
  return -1;
}

void SampleManagerImpl::EncodeRecording(PerformanceCreationCallback callback, float duration) {
  EncodeFor(_currentSamplePackId.value_or(""), callback, duration);
}

bool SampleManagerImpl::RecoverLeftoverRecording(const PerformanceCreationCallback& callback) {
  if (RecordingState() != RecordState::None || !QUVAudio::RecordingFiles::OwnsSharedCapture()) return false;
  QUVAudio::RecordingFiles::AdoptEndedInstanceCapture();
  // The note: the pack's id, and once the encoding began, the take's id on a second line.
  std::string packId = _currentSamplePackId.value_or(""), takeId;
  try {
    if (auto noted = host::io::ReadFileIfExists(QUVAudio::RecordingFiles::CapturePackPath(), 512)) {
      const auto end = noted->find('\n');
      std::string first = noted->substr(0, end);
      if (PerformanceUtils::IsSafePerformanceId(first)) packId = std::move(first);
      if (end != std::string::npos) takeId = noted->substr(end + 1);
    }
  } catch (const std::exception& e) {
    host::log::Warn("The pack of the leftover take is not known: {}", e.what());
  }
  // Killed between the save of its take and the removal of its capture: nothing is left to recover.
  if (!takeId.empty() && _performanceRepository->GetPerformanceById(takeId)) {
    QUVAudio::RecordingFiles::RemoveCapture();
    return false;
  }
  const float duration = QUVAudio::RecordingFiles::CaptureSeconds();
  if (!_audioEngine->AdoptLeftoverCapture()) return false;
  host::log::Info("[SampleManager] Recovering a take of {} s left by an earlier run", duration);
  EncodeFor(packId, callback, duration);
  return true;
}

void SampleManagerImpl::EncodeFor(const std::string& packId, const PerformanceCreationCallback& callback,
                                  float duration) {
  // The id is the pack and the time; a clock set back could give an id already kept, whose take would then be
  // refused, so a later millisecond is taken instead.
  int64_t millis = host::Host::Current().Clock().WallMillis();
  std::string performanceId = PerformanceUtils::BuildPerformanceId(packId, millis);
  while (_performanceRepository->GetPerformanceById(performanceId))
    performanceId = PerformanceUtils::BuildPerformanceId(packId, ++millis);
  CrashlyticsManager::Log("AudioEngine encode recording");
  try {
    host::io::WriteFileAtomic(QUVAudio::RecordingFiles::CapturePackPath(), packId + "\n" + performanceId);
  } catch (const std::exception& e) {
    host::log::Warn("The take's id is not noted beside its capture: {}", e.what());
  }
  host::Ref<SampleManagerImpl> self(this);
  // The path the engine answers is not needed: the store derives the same one from the id.
  _audioEngine->EncodeRecording(
      performanceId, [self, performanceId, packId, duration, callback](bool success, const auto&) {
        if (!self) return;
        std::optional<TreskScripts::Performance::Performance> saved;
        if (success) {
          PendingPerformance pending{performanceId, packId, static_cast<int32_t>(std::ceil(duration)),
                                     PerformanceUtils::BuildPerformanceDefaultName(packId)};
          saved = self->_performanceRepository->SavePerformance(pending);
          // Saved, the take accounts for its capture. Not saved, the encoded file is nobody's: it goes, and
          // the capture stays for the next start to try again.
          if (saved) {
            QUVAudio::RecordingFiles::RemoveCapture();
          } else {
            std::error_code ec;
            std::filesystem::remove(QUVAudio::RecordingFiles::EncodedFilePath(performanceId), ec);
          }
        }
        self->_recordStateChanged.Raise(self->RecordingState());
        if (callback) callback(saved);
      });
}

void SampleManagerImpl::SaveInterruptedRecording() {
  host::log::Info("[SampleManager] The pack changes during a recording: it is stopped and saved first");
  float duration = StopRecording();
  if (duration <= 0) {
    _recordingInterrupted.Raise(std::nullopt);
    return;
  }
  host::Ref<SampleManagerImpl> self(this);
  EncodeRecording(
      [self](const std::optional<TreskScripts::Performance::Performance>& saved) {
        if (self) self->_recordingInterrupted.Raise(saved);
      },
      duration);
}

}  // namespace TreskScripts::Sample
