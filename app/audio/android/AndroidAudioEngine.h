#pragma once
// The gateway over the native loop engine. It numbers the loaded pack's loops and one-shots with the
// engine's own indexes, turns each operation into one engine call, and reads the engine's state reports at
// the start of Update, on the main thread, as every other caller of the engine runs.
//
// Reports carry the generation of the load they concern; one about a sample of an earlier load (a pack
// since replaced) is dropped, so it never lands on the sample that now has its index.
//
// On a simulated clock the gateway runs the same every time: a pack load returns once its samples are decoded.
//
// Every public operation is for the main thread.
#include "app/audio/AudioEngine.h"
#include "app/audio/AudioEngineClock.h"
#include "app/audio/output/AudioOutput.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "host/scene/Ref.h"
#include "host/sound/LoopEngineSource.h"
#include "host/sound/RondixAudioEngine.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace host {
class MainThreadQueue;
}

namespace QUVAudio::Android {

using IAndroidAudioEngineListener = host::sound::RondixAudioEngineListener;

// An Object so that an encoding's answer, queued for a later frame, can be guarded against the gateway's end.
class AndroidAudioEngine final : public AudioEngine, public host::Object {
 public:
  struct Options {
    bool deterministic = false;
    int decodeThreads = 8;
  };
  // The options that suit the running host's clock.
  static Options DefaultOptions();

  AndroidAudioEngine(TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackManager, float uiTimeOffset);
  AndroidAudioEngine(TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackManager, float uiTimeOffset,
                     Options options);
  ~AndroidAudioEngine() override;
  AndroidAudioEngine(const AndroidAudioEngine&) = delete;
  AndroidAudioEngine& operator=(const AndroidAudioEngine&) = delete;

  // The beat on which a loop registered or stopped at `beatPosition` takes effect: the next even beat, a
  // position on an even beat being its own, and everything after beat 6 the start of the next cycle.
  static int NextLoopableBeatFromPosition(float beatPosition);

  host::Event<bool>& AnySamplePlaying() override { return _anySamplePlayingEvent; }
  host::Event<int, int>& ClockTick() override { return _clockTick; }
  host::Event<int, int>& EarlyClockTick() override { return _earlyClockTick; }
  host::Event<int, SampleState>& SampleStateChange() override { return _sampleStateChange; }

  void LoadSamplePack(Gorrin::GorrinSamplePackPtr samplePack) override;
  void UnloadSamplePack() override;
  void ApplicationActiveStatusChange(bool active) override {}
  void Update() override;
  void SetAudioRendering(bool audioRendering) override;

  void RegisterLoop(int sampleId) override;
  void RegisterLoop(const std::vector<int>& sampleIds) override;
  void StopLoop(int sampleId) override;
  void StopAllLoops() override;
  float GlobalLoopPosition() override;
  void PlayOneShot(int sampleId) override;
  void StopOneShot(int sampleId) override;
  void StopAllOneShots() override;
  float GetOneShotDuration(int sampleId) override;
  void InterruptAll(bool keepSequencerRunning) override;

  void SetEffectActive(FxFilter fx, bool active) override;
  bool IsEffectActive(FxFilter fx) override;
  void SetGroupActiveForEffect(int groupId, FxFilter fx, bool active) override;
  bool IsGroupActiveForEffect(int groupId, FxFilter fx) override;
  void PlaceEffect(FxFilter fx, float x, float y) override;
  std::pair<float, float> GetEffectPosition(FxFilter fx) override;

  void StartRecording() override;
  bool StopRecording() override;
  float TakeSeconds() override;
  void EncodeRecording(const std::string& performanceId, RecordEncodingCallback callback) override;
  RecordState RecordingState() override;
  bool AdoptLeftoverCapture() override;

  SampleState ReadSampleState(int sampleId) override;
  std::map<int, SampleState> ReadAllSamplesStates() override;
  Gorrin::GorrinSamplePackPtr CurrentSamplePack() override { return _loadedPack; }
  bool AreSamplesLoaded() override { return _loadedPack && _audioEngine->LoadsSettled(); }

  static host::sound::Effect GetNativeObjectForEffect(FxFilter fx) { return static_cast<host::sound::Effect>(fx); }
  static FxFilter GetFilterFromNativeObject(host::sound::Effect effect) { return static_cast<FxFilter>(effect); }

  // Takes the engine's reports, by native index, as the engine hands them over in Update. A report that
  // fails is logged and ends alone, so the rest of the frame's reports still land.
  class AudioEngineListener final : public IAndroidAudioEngineListener {
   public:
    explicit AudioEngineListener(AndroidAudioEngine* master) : _master(master) {}
    void SetMaster(AndroidAudioEngine* master) { _master = master; }
    void LoopStatusChanged(int loopId, SampleState state, uint64_t generation) override;
    void OneshotStatusChanged(int oneshotId, SampleState state, uint64_t generation) override;

   private:
    AndroidAudioEngine* _master;
  };

  // The listener the engine reports to; tests hand it reports of their own making.
  AudioEngineListener& Listener() { return _listener; }

 private:
  enum class Kind { Loop, OneShot };

  void OnStatusReport(Kind kind, int index, SampleState state, uint64_t generation);
  void RunAnyPlayingCheck();
  void RaiseBeat(host::Event<int, int>& event);
  int LoopIndex(int sampleId, const char* message) const;
  int OneShotIndex(int sampleId) const;
  void StartLoopAtNextBeat(int sampleId);

  host::Event<bool> _anySamplePlayingEvent;
  host::Event<int, int> _clockTick;
  host::Event<int, int> _earlyClockTick;
  host::Event<int, SampleState> _sampleStateChange;

  Options _options;
  host::MainThreadQueue* _hostQueue;
  TreskScripts::QUVFiles::SamplesFolderLookup& _distantSamplePackManager;
  Gorrin::GorrinSamplePackPtr _loadedPack;
  std::map<int, int> _loopSamplesIds;     // Position -> native loop index
  std::map<int, int> _oneShotSamplesIds;  // Position -> native one-shot index
  std::map<int, Gorrin::GorrinSample> _sortedLoops;
  std::map<int, Gorrin::GorrinSample> _sortedOneShots;
  std::map<int, uint64_t> _loopGenerations;  // native index -> generation of its load
  std::map<int, uint64_t> _oneShotGenerations;
  // Reports older than this concern a pack loaded before the current one.
  uint64_t _packGeneration = 0;
  std::vector<int> _runningLoops;  // native indexes, in the order first reported running
  std::vector<int> _runningOneShots;
  float _uiEarlyDelay;
  // The take's state is kept here alone; the sample manager and the pad bar ask for it.
  RecordState _recordState = RecordState::None;
  int _encodesUnderWay = 0;
  bool _desiredAudioRendering = true;
  bool _anySamplePlaying = false;

  AudioEngineListener _listener{this};
  std::shared_ptr<AudioOutput> _output;
  std::unique_ptr<host::sound::RondixAudioEngine> _audioEngine;
  std::unique_ptr<host::sound::LoopEngineSource> _engineSource;
  std::unique_ptr<AudioEngineClock> _realClock;
  std::unique_ptr<AudioEngineClock> _earlyClock;
  host::Subscription _realClockBeat;
  host::Subscription _earlyClockBeat;
};

}  // namespace QUVAudio::Android
