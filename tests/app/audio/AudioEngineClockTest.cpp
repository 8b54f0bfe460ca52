// The beat clock against an engine whose position the test sets.
#include "app/audio/AudioEngine.h"
#include "app/audio/AudioEngineClock.h"

#include <gtest/gtest.h>

namespace QUVAudio {
namespace {

// Only the position matters to a clock.
struct PositionEngine final : AudioEngine {
  // In beats; written by the test before each Update and handed back by GlobalLoopPosition.
  float position = 0;
  host::Event<bool> any;
  host::Event<int, int> tick;
  host::Event<int, SampleState> change;
  host::Event<bool>& AnySamplePlaying() override { return any; }
  host::Event<int, int>& ClockTick() override { return tick; }
  // Shares the event of ClockTick. Neither is raised here, since the clock under test has an event
  // of its own.
  host::Event<int, int>& EarlyClockTick() override { return tick; }
  host::Event<int, SampleState>& SampleStateChange() override { return change; }
  void LoadSamplePack(Gorrin::GorrinSamplePackPtr) override {}
  void UnloadSamplePack() override {}
  void ApplicationActiveStatusChange(bool) override {}
  void Update() override {}
  void SetAudioRendering(bool) override {}
  void RegisterLoop(int) override {}
  void RegisterLoop(const std::vector<int>&) override {}
  void StopLoop(int) override {}
  void StopAllLoops() override {}
  float GlobalLoopPosition() override { return position; }
  void PlayOneShot(int) override {}
  void StopOneShot(int) override {}
  void StopAllOneShots() override {}
  float GetOneShotDuration(int) override { return 0; }
  void InterruptAll(bool) override {}
  void SetEffectActive(FxFilter, bool) override {}
  bool IsEffectActive(FxFilter) override { return false; }
  void SetGroupActiveForEffect(int, FxFilter, bool) override {}
  bool IsGroupActiveForEffect(int, FxFilter) override { return false; }
  void PlaceEffect(FxFilter, float, float) override {}
  std::pair<float, float> GetEffectPosition(FxFilter) override { return {}; }
  void StartRecording() override {}
  bool StopRecording() override { return false; }
  void EncodeRecording(const std::string&, RecordEncodingCallback) override {}
  RecordState RecordingState() override { return RecordState::None; }
  SampleState ReadSampleState(int) override { return SampleState::Unloaded; }
  std::map<int, SampleState> ReadAllSamplesStates() override { return {}; }
  Gorrin::GorrinSamplePackPtr CurrentSamplePack() override { return nullptr; }
  bool AreSamplesLoaded() override { return true; }
};

// Positions read on successive updates, and how many beat events each update raises.
struct ClockRun {
  std::vector<float> positions;
  // Needs one entry for each position, because the loop indexes both lists with the same counter.
  std::vector<int> events;
  // Empty for a clock without a shift; otherwise a number of beats added to the position, so -0.4
  // makes the clock run late.
  std::optional<float> offset;
};

// The first two updates of each run raise nothing, even in the first run, where the beat moves
// from 0 to 1 between them. After that the event depends on whether the whole beat differs from
// the last one seen, not on how many beats were passed.
TEST(AudioEngineClockTest, RaisesOnceForEachChangeOfTheWholeBeat) {
  const ClockRun runs[] = {
      {{0.5f, 1.2f, 1.7f, 2.1f}, {0, 0, 0, 1}, {}},       // start, learn beat 1, same beat, beat 2
      {{3.0f, 3.9f, 5.1f}, {0, 0, 1}, {}},                // a jump over beat 4 is one change
      {{7.0f, 7.9f, 0.1f}, {0, 0, 1}, {}},                // the wrap from 7 to 0
      {{0.0f, 0.2f, 0.4f, 0.5f}, {0, 0, 1, 0}, {-0.4f}},  // shifted: 0.2 is beat 7, 0.4 beat 0
  };
  for (const auto& run : runs) {
    PositionEngine engine;
    // The clock is given a bare pointer, so the engine is declared first and outlives it. Both are
    // new for each run because the clock remembers the beat it saw last.
    AudioEngineClock clock(&engine, 8, run.offset);
    int raised = 0;
    auto sub = clock.ClockBeatEvent().Subscribe([&] { ++raised; });
    for (size_t i = 0; i < run.positions.size(); ++i) {
      engine.position = run.positions[i];
      int before = raised;
      clock.Update();
      EXPECT_EQ(raised - before, run.events[i]) << "update " << i << " at " << run.positions[i];
    }
  }
}

// The shift is added and the sum wrapped into the 8 beats before the fraction is cut off: 0.2 -
// 0.4 = -0.2 becomes 7.8, which is beat 7, and 5.0 - 0.4 = 4.6 is beat 4.
TEST(AudioEngineClockTest, BeatOfAPosition) {
  AudioEngineClock plain(nullptr, 8, std::nullopt), shifted(nullptr, 8, -0.4f);
  EXPECT_EQ(plain.GetBeatFromTime(6.99f), 6);
  EXPECT_EQ(shifted.GetBeatFromTime(0.2f), 7);
  EXPECT_EQ(shifted.GetBeatFromTime(0.4f), 0);
  EXPECT_EQ(shifted.GetBeatFromTime(5.0f), 4);
  plain.Update();  // without an engine, nothing happens
}

}  // namespace
}  // namespace QUVAudio
