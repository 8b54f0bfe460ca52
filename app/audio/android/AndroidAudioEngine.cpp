/*
 * Connects pads to the loop engine: calls come in by pad Position, are translated to the engine's
 * loop or one-shot index, and go to the engine as starts and stops on even beats. The engine's
 * answers come back as status reports, delivered in Update, which maintain the lists of running
 * samples and raise the state events by Position. Two clocks, one shifted by the interface's
 * offset, turn the global position into beat events for the running loops. A pack must be loaded
 * before pads can be played, and loading another one replaces all the index maps.
 */
#include "app/audio/android/AndroidAudioEngine.h"

#include "app/audio/AudioEngineConstants.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QUVAudio::Android {
namespace {

using Gorrin::GorrinSamplePack;
using Gorrin::GorrinSampleType;

// The engine is built for the pack format; its last figure caps a sample's length in seconds.
host::sound::EngineConfig EngineShape() {
  host::sound::EngineConfig config;
  config.beatsPerLoop = static_cast<float>(AudioEngineConstants::BeatsPerLoop);
  config.loops = AudioEngineConstants::LoopsPerPack;
  config.oneShots = AudioEngineConstants::OneShotsPerPack;
  config.groups = AudioEngineConstants::GroupsPerPack;
  config.maxSampleSeconds = 60.0f;
  return config;
}

}  // namespace

// Under a simulated clock the engine is made deterministic, which makes LoadSamplePack wait for
// its samples.
AndroidAudioEngine::Options AndroidAudioEngine::DefaultOptions() {
  Options options;
  options.deterministic = host::Host::Current().Clock().IsSimulated();
  return options;
}

AndroidAudioEngine::AndroidAudioEngine(TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackManager,
                                       float uiTimeOffset)
    : AndroidAudioEngine(distantSamplePackManager, uiTimeOffset, DefaultOptions()) {}

AndroidAudioEngine::AndroidAudioEngine(TreskScripts::QUVFiles::SamplesFolderLookup& distantSamplePackManager,
                                       float uiTimeOffset, Options options)
    : _options(options),
      _hostQueue(&host::Host::Current().Queue()),
      _distantSamplePackManager(distantSamplePackManager),
      _uiEarlyDelay(uiTimeOffset),
      _output(AudioOutput::Get()) {
  // The clock only stores the pointer to this gateway and first reads a position in Update, so it
  // can be made before the engine exists.
  _realClock = std::make_unique<AudioEngineClock>(this, AudioEngineConstants::BeatsPerLoop, std::nullopt);
  _realClockBeat = _realClock->ClockBeatEvent().Subscribe([this] { RaiseBeat(_clockTick); });
  _audioEngine = std::make_unique<host::sound::RondixAudioEngine>(EngineShape(),
                                                                  host::sound::EngineOptions{options.decodeThreads});
  // The listener is in place before the engine starts, so that no report lacks a receiver.
  _audioEngine->SetListener(&_listener);
  _audioEngine->StartAudioEngine();
  _engineSource = std::make_unique<host::sound::LoopEngineSource>(*_audioEngine);
  _output->Add(_engineSource.get());
}

AndroidAudioEngine::~AndroidAudioEngine() {
  // The output must let go of the source before the members are destroyed, because the source
  // refers to the engine.
  _output->Remove(_engineSource.get());
  _audioEngine->SetListener(nullptr);
}

// Rounds up to the next even beat and wraps at the end of the loop. Position 2.1 gives 4, and
// exactly 4.0 stays 4; 6.5 rounds to 8, which is not below BeatsPerLoop and so becomes 0.
int AndroidAudioEngine::NextLoopableBeatFromPosition(float beatPosition) {
  int n = 2 * static_cast<int>(std::ceil(beatPosition / 2.0f));
  return n < AudioEngineConstants::BeatsPerLoop ? n : 0;
}

void AndroidAudioEngine::LoadSamplePack(Gorrin::GorrinSamplePackPtr samplePack) {
  if (!samplePack) throw host::ArgumentError("LoadSamplePack needs a pack");
  // Refused before the pack in play is unloaded, so that it keeps playing.
  if (!AudioEngineConstants::IsPlayableTempo(samplePack->Bpm()))
    throw host::ArgumentError(fmt::format("The pack {} has the tempo {}, outside {} to {}", samplePack->Id(),
                                          samplePack->Bpm(), AudioEngineConstants::MinTempo,
                                          AudioEngineConstants::MaxTempo));
  if (_loadedPack) UnloadSamplePack();
  // Converts the offset from seconds to beats at the pack's tempo and turns its sign: 0.1 seconds
  // at 120 BPM is -0.2 beats. The early clock is therefore rebuilt for each pack.
  float offset = -(_uiEarlyDelay * static_cast<float>(samplePack->Bpm()) / 60.0f);
  // The subscription belongs to the old clock's event, so it is dropped before that clock is
  // replaced.
  _earlyClockBeat.Reset();
  _earlyClock = std::make_unique<AudioEngineClock>(this, AudioEngineConstants::BeatsPerLoop, offset);
  _earlyClockBeat = _earlyClock->ClockBeatEvent().Subscribe([this] { RaiseBeat(_earlyClockTick); });
  _loadedPack = samplePack;
  // Starts at the largest value so that the minimum taken during loading ends as the pack's lowest
  // generation. OnStatusReport uses it to recognise reports that are older than this pack.
  _packGeneration = std::numeric_limits<uint64_t>::max();
  _audioEngine->SetBPM(static_cast<float>(samplePack->Bpm()));

  _loopSamplesIds.clear(), _oneShotSamplesIds.clear(), _sortedLoops.clear(), _sortedOneShots.clear();
  _loopGenerations.clear(), _oneShotGenerations.clear();
  int loops = 0, oneShots = 0;
  // Loops and one-shots are numbered separately, in the pack's order: loop, one-shot, loop become
  // loop 0, one-shot 0 and loop 1. The Position leads to the index in one map, and the index leads
  // to the sample in the other.
  for (const auto& sample : samplePack->Samples()) {
    bool loop = sample.Type() == GorrinSampleType::Loop;
    int index = loop ? loops++ : oneShots++;
    (loop ? _loopSamplesIds : _oneShotSamplesIds)[sample.Position()] = index;
    (loop ? _sortedLoops : _sortedOneShots).emplace(index, sample);
  }

  std::filesystem::path folder =
      _distantSamplePackManager.GetSamplesFolder(samplePack->PackFilesIdContainer().GetSamplesFileId());
  auto load = [&](const std::map<int, Gorrin::GorrinSample>& sorted, std::map<int, uint64_t>& generations, bool loop) {
    for (const auto& [index, sample] : sorted) {
      int group = GorrinSamplePack::GroupOf(sample.Position());
      std::filesystem::path path = folder / sample.FilePath();
      uint64_t generation =
          loop ? _audioEngine->LoadLoop(index, path, group) : _audioEngine->LoadOneshot(index, path, group);
      generations[index] = generation;
      _packGeneration = std::min(_packGeneration, generation);
    }
  };
  load(_sortedLoops, _loopGenerations, true);
  load(_sortedOneShots, _oneShotGenerations, false);
  // Returns only when the samples are loaded, so that a simulated run does not depend on the speed
  // of the decoding threads.
  if (_options.deterministic) _audioEngine->WaitForLoads();
}

// Silences the engine and ends a running take before the slots are emptied. The index maps are
// cleared last because the unloading walks them.
void AndroidAudioEngine::UnloadSamplePack() {
  _audioEngine->StopAll();
  _runningLoops.clear();
  _runningOneShots.clear();
  _anySamplePlaying = false;
  _anySamplePlayingEvent.Raise(false);
  _audioEngine->StopSequencer();
  if (_recordState == RecordState::Recording) _audioEngine->StopRecord();
  for (const auto& [index, sample] : _sortedLoops) _audioEngine->UnloadLoop(index);
  for (const auto& [index, sample] : _sortedOneShots) _audioEngine->UnloadOneshot(index);
  _loopSamplesIds.clear(), _oneShotSamplesIds.clear(), _sortedLoops.clear(), _sortedOneShots.clear();
  _loopGenerations.clear(), _oneShotGenerations.clear();
  _recordState = RecordState::None;
}

void AndroidAudioEngine::Update() {
  // Reports come before the clocks because they update the list of running loops that RaiseBeat
  // walks. The early clock is absent until the first pack is loaded.
  _audioEngine->DeliverReports();
  if (_earlyClock) _earlyClock->Update();
  _realClock->Update();
}

void AndroidAudioEngine::SetAudioRendering(bool audioRendering) {
  TreskScripts::Utils::CrashlyticsManager::Log(
      fmt::format("Android SetAudioRendering({}", audioRendering ? "True" : "False"));
  _desiredAudioRendering = audioRendering;
  if (audioRendering)
    _audioEngine->StartAudioEngine();
  else
    _audioEngine->StopAudioEngine();
}

// --- reports --------------------------------------------------------------------------------------------

void AndroidAudioEngine::AudioEngineListener::LoopStatusChanged(int loopId, SampleState state, uint64_t generation) {
  // An error from a handler of the state events ends here in the log and does not travel on into
  // the engine's delivery of reports.
  try {
    _master->OnStatusReport(Kind::Loop, loopId, state, generation);
  } catch (...) {
    host::log::EscapedError("audio engine report", std::current_exception());
  }
}

void AndroidAudioEngine::AudioEngineListener::OneshotStatusChanged(int oneshotId, SampleState state,
                                                                   uint64_t generation) {
  try {
    _master->OnStatusReport(Kind::OneShot, oneshotId, state, generation);
  } catch (...) {
    host::log::EscapedError("audio engine report", std::current_exception());
  }
}

// Drops stale reports first, then keeps the running lists in step with the engine, and raises the
// state event last, so that its handlers see the lists already updated.
void AndroidAudioEngine::OnStatusReport(Kind kind, int index, SampleState state, uint64_t generation) {
  bool loop = kind == Kind::Loop;
  const auto& sorted = loop ? _sortedLoops : _sortedOneShots;
  const auto& generations = loop ? _loopGenerations : _oneShotGenerations;
  auto sample = sorted.find(index);
  auto loaded = generations.find(index);
  if (loaded == generations.end() || loaded->second != generation) {
    // A report about an earlier load of the slot: that sample is gone, whatever now has its index.
    if (sample != sorted.end() || generation < _packGeneration) return;
    // Left over is a report for an index this pack does not use, with a generation not older than
    // the pack. If the pack's lowest generation is 41, a report of 40 for such an index is ignored
    // and one of 41 raises.
    std::string name = SampleStateName(state);
    throw host::ArgumentError(loop ? "Unknown loop (" + std::to_string(index) + ") status update (" + name + ")"
                                   : "Unknown oneShot (" + std::to_string(index) + ") status update (" + name + ")");
  }
  auto& running = loop ? _runningLoops : _runningOneShots;
  bool listed = std::find(running.begin(), running.end(), index) != running.end();
  // The list changes only when a sample crosses between running and not running. A step from one
  // running state to another leaves it alone, so an index is listed at most once.
  if (!IsRunning(state) && listed) {
    std::erase(running, index);
    RunAnyPlayingCheck();
  } else if (IsRunning(state) && !listed) {
    running.push_back(index);
    RunAnyPlayingCheck();
  }
  if (loop && !_runningLoops.empty() && IsRunning(state) && !_audioEngine->IsSequencerPlaying())
    _audioEngine->StartSequencer();
  _sampleStateChange.Raise(sample->second.Position(), state);
}

// Loops and one-shots count together, and only a change is announced: a second sample starting
// raises nothing, nor does a loop stopping while a one-shot still runs.
void AndroidAudioEngine::RunAnyPlayingCheck() {
  bool running = !_runningLoops.empty() || !_runningOneShots.empty();
  if (running == _anySamplePlaying) return;
  _anySamplePlaying = running;
  _anySamplePlayingEvent.Raise(running);
}

void AndroidAudioEngine::RaiseBeat(host::Event<int, int>& event) {
  // A copy: a handler may interrupt everything, which clears the list.
  std::vector<int> running = _runningLoops;
  for (int index : running) {
    // Looked up anew for each index, since a handler called earlier in this pass may have unloaded
    // the pack; an index without a sample is skipped.
    auto sample = _sortedLoops.find(index);
    if (sample == _sortedLoops.end()) continue;
    float beat = _audioEngine->GetLoopBeatPosition(index);
    event.Raise(sample->second.Position(), static_cast<int>(std::floor(beat)));
  }
}

// --- loops and one-shots --------------------------------------------------------------------------------

int AndroidAudioEngine::LoopIndex(int sampleId, const char* message) const {
  // The message is a format with one placeholder for the Position. It varies by caller, so it is
  // passed as a runtime format.
  auto it = _loopSamplesIds.find(sampleId);
  if (it == _loopSamplesIds.end()) throw host::ArgumentError(fmt::format(fmt::runtime(message), sampleId));
  return it->second;
}

int AndroidAudioEngine::OneShotIndex(int sampleId) const {
  auto it = _oneShotSamplesIds.find(sampleId);
  if (it == _oneShotSamplesIds.end()) throw host::ArgumentError(fmt::format("Unknown oneshot sample {}", sampleId));
  return it->second;
}

void AndroidAudioEngine::StartLoopAtNextBeat(int sampleId) {
  int index = LoopIndex(sampleId, "Unknown loop ({}) registered");
  int beat = NextLoopableBeatFromPosition(_audioEngine->GetGlobalBeatPosition());
  _audioEngine->StartLoop(index, static_cast<float>(beat));
}

void AndroidAudioEngine::RegisterLoop(int sampleId) {
  StartLoopAtNextBeat(sampleId);
  if (!_audioEngine->IsSequencerPlaying()) _audioEngine->StartSequencer();
}

void AndroidAudioEngine::RegisterLoop(const std::vector<int>& sampleIds) {
  // The sequencer is started after the whole list is registered. An unknown Position raises out of
  // this loop, with those before it already registered.
  for (int sampleId : sampleIds) StartLoopAtNextBeat(sampleId);
  if (!_audioEngine->IsSequencerPlaying()) _audioEngine->StartSequencer();
}

void AndroidAudioEngine::StopLoop(int sampleId) {
  int index = LoopIndex(sampleId, "Unknown loop sample {}");
  int beat = NextLoopableBeatFromPosition(_audioEngine->GetGlobalBeatPosition());
  _audioEngine->StopLoop(index, static_cast<float>(beat));
}

void AndroidAudioEngine::StopAllLoops() {
  for (const auto& [position, index] : _loopSamplesIds) {
    // Each loop stops by its own beat position, whereas StopLoop uses the global one. All loaded
    // loops are told to stop, running or not.
    int beat = NextLoopableBeatFromPosition(_audioEngine->GetLoopBeatPosition(index));
    _audioEngine->StopLoop(index, static_cast<float>(beat));
  }
}

float AndroidAudioEngine::GlobalLoopPosition() { return _audioEngine->GetGlobalBeatPosition(); }

void AndroidAudioEngine::PlayOneShot(int sampleId) {
  int index = OneShotIndex(sampleId);
  // A one-shot that is still running is stopped first, so that a second tap plays it from a new
  // start. The list tells what the last delivered reports said.
  if (std::find(_runningOneShots.begin(), _runningOneShots.end(), index) != _runningOneShots.end())
    _audioEngine->StopOneshot(index);
  _audioEngine->StartOneshot(index);
}

void AndroidAudioEngine::StopOneShot(int sampleId) { _audioEngine->StopOneshot(OneShotIndex(sampleId)); }

void AndroidAudioEngine::StopAllOneShots() {
  for (const auto& [index, sample] : _sortedOneShots) _audioEngine->StopOneshot(index);
}

float AndroidAudioEngine::GetOneShotDuration(int sampleId) {
  return _audioEngine->GetOneshotDuration(OneShotIndex(sampleId));
}

// Clears the lists at once without waiting for the engine's reports. A stop report that arrives
// later finds its index unlisted and does not raise the playing event again. The event is raised
// with false even when nothing was running.
void AndroidAudioEngine::InterruptAll(bool keepSequencerRunning) {
  _audioEngine->StopAll();
  if (!keepSequencerRunning) _audioEngine->StopSequencer();
  _runningLoops.clear();
  _runningOneShots.clear();
  _anySamplePlaying = false;
  _anySamplePlayingEvent.Raise(false);
}

// --- states ---------------------------------------------------------------------------------------------

SampleState AndroidAudioEngine::ReadSampleState(int sampleId) {
  // Tries the loops first and then the one-shots, since a Position alone does not tell the kind of
  // its sample.
  if (auto loop = _loopSamplesIds.find(sampleId); loop != _loopSamplesIds.end())
    return _audioEngine->LoopStatus(loop->second);
  if (auto shot = _oneShotSamplesIds.find(sampleId); shot != _oneShotSamplesIds.end())
    return _audioEngine->OneshotStatus(shot->second);
  throw host::ArgumentError(fmt::format("Unrecognised sampleId {}", sampleId));
}

std::map<int, SampleState> AndroidAudioEngine::ReadAllSamplesStates() {
  // Both kinds share one map because the key is the pad Position; the engine indexes would
  // collide, as loop 0 and one-shot 0 both exist.
  std::map<int, SampleState> states;
  for (const auto& [position, index] : _loopSamplesIds) states[position] = _audioEngine->LoopStatus(index);
  for (const auto& [position, index] : _oneShotSamplesIds) states[position] = _audioEngine->OneshotStatus(index);
  return states;
}

}  // namespace QUVAudio::Android
