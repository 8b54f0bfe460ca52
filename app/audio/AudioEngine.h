#pragma once
// The audio engine gateway: the only door to the loop engine. Every sample is addressed by its pad Position
// (36 to 83); only the implementation knows the engine's own loop and one-shot indexes. Every operation and
// every event is for the main thread.
#include "app/packs/GorrinSamplePack.h"
#include "host/core/Event.h"
#include "host/sound/SoundTypes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QUVAudio {

// The engine's own vocabulary, read unchanged from the engine up.
using host::sound::IsRunning;
using host::sound::SampleState;
using host::sound::SampleStateName;

enum class FxFilter { Filter = 0, Flanger = 1, Reverb = 2, Delay = 3 };
enum class RecordState { None = 0, Recording = 1, Pending = 2 };

// The end of an encoding: the path of the recording, none when it never started.
using RecordEncodingCallback = std::function<void(bool success, const std::optional<std::string>& filePath)>;
using OnAudioRenderingChanged = std::function<void(bool audioRendering)>;
using OnAudioSystemError = std::function<void(const std::string& error)>;
using OnMessageForCheckpoint = std::function<void(const std::string& message)>;

// Handlers for platforms whose audio system reports on its own; the Android gateway never calls them.
struct AudioSystemDelegate {
  OnAudioRenderingChanged onAudioRenderingChanged;
  OnAudioSystemError onAudioSystemError;
  OnMessageForCheckpoint onMessageForCheckpoint;
};

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // True when the first sample starts running, false when the last stops (and on InterruptAll and unloading).
  virtual host::Event<bool>& AnySamplePlaying() = 0;
  // (Position, beat of the loop) once per running loop on every beat.
  virtual host::Event<int, int>& ClockTick() = 0;
  // The same on the beats of the clock shifted by the interface's timing offset.
  virtual host::Event<int, int>& EarlyClockTick() = 0;
  // (Position, state) for every state the engine reports, on the frame after it reports it.
  virtual host::Event<int, SampleState>& SampleStateChange() = 0;

  // Unloads the pack before, if any. Raises the content store's error when the archive is not unzipped.
  virtual void LoadSamplePack(Gorrin::GorrinSamplePackPtr samplePack) = 0;
  virtual void UnloadSamplePack() = 0;
  virtual void ApplicationActiveStatusChange(bool active) = 0;
  // Once per frame: the queued engine reports, oldest first, then the beat clocks.
  virtual void Update() = 0;
  virtual void SetAudioRendering(bool audioRendering) = 0;

  // Loops start and stop on the next loopable beat; each raises ArgumentError for a Position that is not a
  // loaded loop, one-shot operations for one that is not a loaded one-shot.
  virtual void RegisterLoop(int sampleId) = 0;
  virtual void RegisterLoop(const std::vector<int>& sampleIds) = 0;
  virtual void StopLoop(int sampleId) = 0;
  virtual void StopAllLoops() = 0;
  // In beats, 0 up to 8.
  virtual float GlobalLoopPosition() = 0;
  virtual void PlayOneShot(int sampleId) = 0;
  virtual void StopOneShot(int sampleId) = 0;
  virtual void StopAllOneShots() = 0;
  // Seconds, known once the pack's samples are loaded (0 before, and for a file that cannot be read).
  virtual float GetOneShotDuration(int sampleId) = 0;
  virtual void InterruptAll(bool keepSequencerRunning) = 0;

  // Effects per group of four pads; positions are the XY area's, passed through unchanged.
  virtual void SetEffectActive(FxFilter fx, bool active) = 0;
  virtual bool IsEffectActive(FxFilter fx) = 0;
  virtual void SetGroupActiveForEffect(int groupId, FxFilter fx, bool active) = 0;
  virtual bool IsGroupActiveForEffect(int groupId, FxFilter fx) = 0;
  virtual void PlaceEffect(FxFilter fx, float x, float y) = 0;
  virtual std::pair<float, float> GetEffectPosition(FxFilter fx) = 0;

  // None -> Recording -> Pending -> (encoded) -> None.
  virtual void StartRecording() = 0;
  // True when the engine produced a capture; the recorder is then Pending, otherwise None again.
  virtual bool StopRecording() = 0;
  // The length in seconds of the take last stopped, from the frames the engine recorded: the take's duration.
  virtual float TakeSeconds() { return 0; }
  // Encodes the pending capture off the main thread; `callback` runs on the main thread on a later frame, or
  // at once with (false, none) when nothing is pending.
  virtual void EncodeRecording(const std::string& performanceId, RecordEncodingCallback callback) = 0;
  // Pending also while a take is encoded after a pack change freed the recorder: a new take would overwrite
  // the capture being encoded.
  virtual RecordState RecordingState() = 0;
  // With nothing recorded or pending, takes up a capture an earlier run left behind (it was killed, or the
  // power went, during a take) as the pending one, for EncodeRecording; false when there is none.
  virtual bool AdoptLeftoverCapture() { return false; }

  virtual SampleState ReadSampleState(int sampleId) = 0;
  virtual std::map<int, SampleState> ReadAllSamplesStates() = 0;
  virtual Gorrin::GorrinSamplePackPtr CurrentSamplePack() = 0;
  // True once every sample of the loaded pack is decoded (or has failed to), false with no pack loaded.
  virtual bool AreSamplesLoaded() = 0;
};

}  // namespace QUVAudio
