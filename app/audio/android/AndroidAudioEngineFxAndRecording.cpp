// The gateway's effect and recording operations: effects are one engine call each; the recorder captures
// into the raw file, and the capture is encoded on an engine worker whose answer comes back through the
// host's main-thread queue.
#include "app/audio/RecordingFiles.h"
#include "app/audio/android/AndroidAudioEngine.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

namespace QUVAudio::Android {

void AndroidAudioEngine::SetEffectActive(FxFilter fx, bool active) {
  _audioEngine->ActivateEffect(active, GetNativeObjectForEffect(fx));
}

bool AndroidAudioEngine::IsEffectActive(FxFilter fx) {
  return _audioEngine->IsEffectActived(GetNativeObjectForEffect(fx));
}

void AndroidAudioEngine::SetGroupActiveForEffect(int groupId, FxFilter fx, bool active) {
  _audioEngine->SendGroupToEffect(active, groupId, GetNativeObjectForEffect(fx));
}

bool AndroidAudioEngine::IsGroupActiveForEffect(int groupId, FxFilter fx) {
  return _audioEngine->IsGroupSentToEffect(groupId, GetNativeObjectForEffect(fx));
}

void AndroidAudioEngine::PlaceEffect(FxFilter fx, float x, float y) {
  _audioEngine->SetEffectXY(GetNativeObjectForEffect(fx), x, y);
}

std::pair<float, float> AndroidAudioEngine::GetEffectPosition(FxFilter fx) {
  auto effect = GetNativeObjectForEffect(fx);
  float x = _audioEngine->GetEffectX(effect);
  float y = _audioEngine->GetEffectY(effect);
  return {x, y};
}

void AndroidAudioEngine::StartRecording() {
  if (_recordState == RecordState::Recording) {
    host::log::Warn("Already recording");
    return;
  }
  if (_encodesUnderWay > 0) {
    host::log::Warn("A take is still being encoded from the capture; no new one starts over it");
    return;
  }
  // A folder that cannot be made or a stale capture that cannot be removed are not errors of the take: the
  // engine then finds no file to write, and the stop answers that nothing was captured.
  std::error_code ec;
  std::filesystem::create_directories(RecordingFiles::Folder(), ec);
  try {
    // A capture left by an earlier take, or an earlier run, must not be mistaken for this one.
    host::io::RemoveFile(RecordingFiles::RawCapturePath());
  } catch (const std::exception& e) {
    host::log::Warn("The last capture cannot be removed: {}", e.what());
  }
  _audioEngine->StartRecord(RecordingFiles::RawCapturePath());
  _recordState = RecordState::Recording;
}

RecordState AndroidAudioEngine::RecordingState() {
  return _recordState == RecordState::None && _encodesUnderWay > 0 ? RecordState::Pending : _recordState;
}

bool AndroidAudioEngine::StopRecording() {
  if (_recordState != RecordState::Recording) {
    host::log::Warn("Can't stop Recording - was not recording!");
    return false;
  }
  std::string capture = _audioEngine->StopRecord();
  // Without a capture there is nothing to encode: the recorder is free for the next take at once.
  _recordState = capture.empty() ? RecordState::None : RecordState::Pending;
  return !capture.empty();
}

float AndroidAudioEngine::TakeSeconds() { return static_cast<float>(_audioEngine->RecordedSeconds()); }

bool AndroidAudioEngine::AdoptLeftoverCapture() {
  if (RecordingState() != RecordState::None || !RecordingFiles::OwnsSharedCapture() ||
      RecordingFiles::CaptureSeconds() <= 0)
    return false;
  _recordState = RecordState::Pending;
  return true;
}

void AndroidAudioEngine::EncodeRecording(const std::string& performanceId, RecordEncodingCallback callback) {
  if (_recordState != RecordState::Pending) {
    host::log::Warn("Can't encode Recording - no pending data");
    TreskScripts::Utils::CrashlyticsManager::LogException(
        "[Record] failed to encore recording because record state was not pending");
    if (callback) callback(false, std::nullopt);
    return;
  }
  std::filesystem::path desired = RecordingFiles::EncodedFilePath(performanceId);
  host::MainThreadQueue* hostQueue = _hostQueue;
  // Made here, on the main thread, and run there on a later frame; a gateway gone meanwhile hears nothing.
  auto answer = host::Guard(this, [this, callback = std::move(callback)](bool success, const std::string& path) {
    --_encodesUnderWay;
    _recordState = RecordState::None;
    if (callback) callback(success, path);
  });
  ++_encodesUnderWay;
  hostQueue->BeginWork();
  // The engine puts the take at the desired path or answers a failure; it names no other file.
  _audioEngine->EncodeAudioFileAsync(RecordingFiles::RawCapturePath(), desired,
                                     [hostQueue, answer = std::move(answer)](bool encoded, const std::string& path) {
                                       hostQueue->Post([answer, encoded, path] { answer(encoded, path); });
                                       hostQueue->EndWork();
                                     });
}

}  // namespace QUVAudio::Android
