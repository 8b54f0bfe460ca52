#pragma once
// The run-time owner of the catalogue's packs and the only client of the audio engine gateway: the current
// pack, choosing and loading a pack, starting and stopping samples by pad Position, the engine's state reports
// as events about samples, the packs being downloaded, and a recording from capture to saved recording.
// Every operation and event is for the main thread.
#include "app/audio/AudioEngine.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/recordings/store/Performance.h"
#include "app/shell/navigation/ScreenNavigation.h"
#include "host/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::Sample {

struct SampleConst {
  static constexpr const char* DefaultSamplePack = "city_trap";
};

enum class SamplePackDownloadStatus { NotDownloaded = 0, Downloading = 1, Downloaded = 2 };

// The end of an encoding: the saved recording, or none when encoding or saving failed.
using PerformanceCreationCallback =
    std::function<void(const std::optional<TreskScripts::Performance::Performance>& performance)>;

class SampleManager {
 public:
  virtual ~SampleManager() = default;

  // A newly selected pack has been loaded; raised after the selection's loading callback.
  virtual host::Event<const std::string&>& CurrentSamplePackIdChangedEvent() = 0;
  // The engine reported a sample's state.
  virtual host::Event<const Gorrin::GorrinSample&, QUVAudio::SampleState>& SampleStateChangedEvent() = 0;
  // Downloading when a download starts, then Downloaded or NotDownloaded.
  virtual host::Event<const std::string&, SamplePackDownloadStatus>& SamplePackDownloadStatusChanged() = 0;

  virtual QUVAudio::AudioEngine& GetAudioEngineRef() = 0;
  // Every frame: the gateway's queued reports, then its beat clocks.
  virtual void Update() = 0;
  virtual void ApplicationActiveStatusChange(bool activeApplication) = 0;

  virtual QUVAudio::SampleState GetSampleState(const Gorrin::GorrinSample& sample) = 0;
  // A loop starts on the next even beat, a one-shot at once.
  virtual void StartSample(const Gorrin::GorrinSample& sample) = 0;
  // The loops together, in one registration, then each one-shot in list order.
  virtual void StartSample(const std::vector<Gorrin::GorrinSample>& samples) = 0;
  virtual void StopSample(const Gorrin::GorrinSample& sample) = 0;
  virtual void StopAllSamples(bool keepSequencerRunning) = 0;
  // Seconds; ArgumentError for a loop.
  virtual float GetOneShotDuration(const Gorrin::GorrinSample& sample) = 0;

  virtual std::optional<std::string> GetCurrentSamplePackId() = 0;
  // Selects and loads a pack. The callback (which may be empty) is answered on a later frame, never inside the
  // call, except with true at once for the pack already current. Raises ArgumentError for an id outside the
  // catalogue and InvalidOperation for a pack whose archive is not held; a pack held only as a zip is unpacked
  // first, and when that fails the callback gets false with the current pack unchanged.
  virtual void SetCurrentSamplePackId(const std::string& samplePackId,
                                      TreskScripts::Common::ScreenNavigationEnum origin,
                                      std::function<void(bool success)> loadingCallback) = 0;
  // ArgumentError for an id outside the catalogue.
  virtual Gorrin::GorrinSamplePackPtr GetSamplePack(const std::string& samplePackId) = 0;
  // A new list, in catalogue order.
  virtual std::vector<Gorrin::GorrinSamplePackPtr> GetAllSamplePacks() = 0;
  virtual void SetSampleState(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState) = 0;
  // Nothing happens, and the callback is not called, for a pack already downloading or already held.
  virtual void DownloadSamplePack(const Gorrin::GorrinSamplePackPtr& samplePack,
                                  std::function<void(bool success)> completionCallback) = 0;
  virtual SamplePackDownloadStatus GetSamplePackDownloadStatus(const Gorrin::GorrinSamplePackPtr& samplePack) = 0;
  virtual Gorrin::GorrinSamplePackPtr GetDefaultSamplePack() = 0;
  virtual bool IsSamplePackLoaded() = 0;
};

class RecordManager {
 public:
  virtual ~RecordManager() = default;
  virtual void StartRecording() = 0;
  // The capture's length in seconds, or -1 when the engine produced none.
  virtual float StopRecording() = 0;
  // Encodes the capture and saves it as a recording of the current pack; the callback runs on a later frame.
  virtual void EncodeRecording(PerformanceCreationCallback callback, float duration) = 0;
  // Pending also while a recording is being encoded, so that no new take can start over its capture.
  virtual QUVAudio::RecordState RecordingState() = 0;

  // The state after every change this manager makes: a start, a stop, the end of an encoding.
  virtual host::Event<QUVAudio::RecordState>& RecordStateChanged() = 0;
  // A recording that a change of pack stopped and saved: the saved recording, or none when it could not be.
  virtual host::Event<const std::optional<TreskScripts::Performance::Performance>&>& RecordingInterrupted() = 0;
};

}  // namespace TreskScripts::Sample
