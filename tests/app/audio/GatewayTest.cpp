// The gateway over the real engine: positions to native indexes, loops on the next loopable beat, reports in
// order on the next frame, the any-playing event, beat ticks of both clocks, effects, and stale reports.
#include "tests/app/audio/GatewayFixture.h"

#include "app/audio/AudioEngineConstants.h"
#include "host/core/Log.h"

#include <tuple>

namespace QUVAudio::test {
namespace {

using Gorrin::GorrinSampleType;
constexpr GorrinSampleType L = GorrinSampleType::Loop;
constexpr GorrinSampleType O = GorrinSampleType::OneShot;
// Half a second at 48000 frames a second, which is 30 drive frames of 800.
constexpr int64_t Beat = 24000;  // frames at 120 bpm

class GatewayTest : public GatewayFixture {
 protected:
  // Subscribes before any pack is loaded, so the Stopped reports of the first load are recorded
  // too. The frames counter goes up after a frame has rendered, so a report made during the nth
  // frame is stored with n - 1.
  GatewayTest() {
    states = gateway->SampleStateChange().Subscribe(
        [this](int position, SampleState state) { changes.emplace_back(frames, position, state); });
    playing = gateway->AnySamplePlaying().Subscribe([this](bool running) { anyPlaying.push_back(running); });
  }
  std::vector<SampleState> StatesOf(int position) const {
    std::vector<SampleState> result;
    for (auto& [frame, p, s] : changes)
      if (p == position) result.push_back(s);
    return result;
  }

  std::vector<std::tuple<int, int, SampleState>> changes;  // drive frame, position, state
  std::vector<bool> anyPlaying;
  host::Subscription states, playing;
};

// The loops at 47, 60 and 83 get native indexes 0, 1 and 2, and the one-shots at 36 and 40 get 0
// and 1. Using the array index instead would give 4 for position 83.
TEST_F(GatewayTest, EachKindIsNumberedFromZeroInArrayOrder) {
  // Loops and one-shots interleaved: the loop at 83 is the third loop, native loop 2, in group 11.
  gateway->LoadSamplePack(MakePack(
      "p", {{O, 36, 0.2f, 0.2f, 0.1}, {L, 47, 0.1f, 0}, {O, 40, 0.2f, 0.2f, 0.1}, {L, 60, 0.1f, 0}, {L, 83, 0, 0.3f}}));
  // The load's reports are delivered during frames, so some must run before the reports are
  // counted and cleared.
  Frames(2);
  auto all = gateway->ReadAllSamplesStates();
  EXPECT_EQ(all.size(), 5u);
  for (auto& [position, state] : all) EXPECT_EQ(state, SampleState::Stopped) << position;
  EXPECT_EQ(changes.size(), 5u) << "one Stopped report per loaded sample";
  changes.clear();

  gateway->RegisterLoop(83);
  int64_t start = Rendered();
  Frames(4);
  EXPECT_EQ(StatesOf(83).back(), SampleState::Playing);
  EXPECT_EQ(changes.size(), StatesOf(83).size()) << "no other pad hears of it";
  EXPECT_EQ(Onset(1), start) << "the loop at 83 sounds at once: the sequencer was stopped";
  // Channel 0 carries the loops at 47 and 60, and the loop at 83 is silent there, so an onset
  // would mean that a wrong native index was started.
  EXPECT_EQ(Onset(0), -1) << "and only it";
  EXPECT_EQ(gateway->ReadSampleState(83), SampleState::Playing);
  EXPECT_EQ(gateway->ReadSampleState(47), SampleState::Stopped);
}

TEST_F(GatewayTest, ALoopStartsOnTheNextLoopableBeatAndItsReportsComeInOrder) {
  gateway->LoadSamplePack(MakePack("p", {{L, 36, 0.2f, 0}, {L, 40, 0, 0.2f}}));
  gateway->RegisterLoop(36);
  while (gateway->GlobalLoopPosition() < 2.2f) Frame();
  // Drops the Stopped reports of the load, so that the list for 40 holds just the start requested
  // next.
  changes.clear();
  gateway->RegisterLoop(40);  // at beat 2.2: beat 4
  while (Rendered() < 5 * Beat) Frame();

  EXPECT_EQ(Onset(0), 0);
  EXPECT_EQ(Onset(1), 4 * Beat) << "on beat 4 exactly";
  ASSERT_EQ(StatesOf(40), (std::vector{SampleState::PendingStart, SampleState::Playing}));
  // Beat 4 begins at rendered frame 96000, in the 121st drive frame. The gateway reads the report
  // in the 122nd, when the counter stands at 121, which is 96000 / 800 + 1.
  int playingFrame = std::get<0>(changes.back());
  EXPECT_EQ(playingFrame, 4 * Beat / FramesPerFrame + 1) << "reported on the frame after the block that started it";
  EXPECT_EQ(anyPlaying, std::vector{true}) << "once, for the first loop";
}

TEST_F(GatewayTest, AnySamplePlayingFollowsTheRunningSamples) {
  gateway->LoadSamplePack(MakePack("p", {{L, 36, 0.2f, 0}, {L, 40, 0, 0.2f}, {O, 44, 0.2f, 0.2f, 0.2}}));
  Frames(2);
  EXPECT_TRUE(anyPlaying.empty()) << "Stopped reports of samples not running raise nothing";
  gateway->RegisterLoop(std::vector{36, 40});
  gateway->PlayOneShot(44);
  Frames(3);
  // Three samples start, but the event marks the change from none running to some, so a single
  // true is expected.
  EXPECT_EQ(anyPlaying, std::vector{true});
  Frames(30);  // the one-shot ends; the loops still run
  EXPECT_EQ(anyPlaying, std::vector{true});
  gateway->StopLoop(36);
  gateway->StopLoop(40);
  while (Rendered() < 3 * Beat) Frame();
  EXPECT_EQ(StatesOf(40).back(), SampleState::Stopped);
  EXPECT_EQ(anyPlaying, (std::vector{true, false}));

  // Comparing positions works because three frames add a tenth of a beat to a position near 3, far
  // from the wrap at 8.
  float before = gateway->GlobalLoopPosition();
  gateway->InterruptAll(true);
  Frames(3);
  EXPECT_EQ(anyPlaying, (std::vector{true, false, false})) << "raised even when nothing ran";
  EXPECT_GT(gateway->GlobalLoopPosition(), before) << "the sequencer kept running";
  // With false the sequencer does not keep running, and the position goes back to 0.
  gateway->InterruptAll(false);
  Frames(2);
  EXPECT_EQ(gateway->GlobalLoopPosition(), 0.0f);
}

TEST_F(GatewayTest, EveryBeatTicksOncePerRunningLoopAndTheEarlyClockFollowsByTheOffset) {
  std::vector<std::tuple<int, int, int>> ticks, early;  // frame, position, beat
  // The counter holds finished frames, so adding 1 gives the number, from 1, of the frame in which
  // the tick is raised.
  auto a = gateway->ClockTick().Subscribe([&](int p, int b) { ticks.emplace_back(frames + 1, p, b); });
  auto b = gateway->EarlyClockTick().Subscribe([&](int p, int b) { early.emplace_back(frames + 1, p, b); });
  gateway->LoadSamplePack(MakePack("p", {{L, 36, 0.2f, 0}, {L, 40, 0, 0.2f}, {O, 44, 0.2f, 0.2f, 0.2}}));
  gateway->RegisterLoop(std::vector{36, 40});
  gateway->PlayOneShot(44);
  Frames(100);  // beats 1, 2 and 3 begin at the ends of frames 30, 60 and 90

  // A frame reads the position the blocks before it reached; 0.2 s at 120 bpm is 12 frames.
  std::vector<std::tuple<int, int, int>> expected, expectedEarly{{13, 36, 0}, {13, 40, 0}};
  for (int beat = 1; beat <= 3; ++beat)
    for (int position : {36, 40}) {
      // Beat 1 is reached after 24000 / 800 = 30 blocks and seen in frame 31. The early clock lags
      // by 12 frames, so it sees beat 1 in frame 43.
      expected.emplace_back(30 * beat + 1, position, beat);
      expectedEarly.emplace_back(30 * beat + 13, position, beat);
    }
  // The early tick of beat 3 would fall in frame 103, past the 100 that ran, so its two entries
  // are cut from the eight built. The pair for beat 0 stays: the shifted clock starts in beat 7
  // and crosses to 0, while the plain one starts on 0.
  expectedEarly.resize(6);
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(early, expectedEarly);
}

TEST_F(GatewayTest, EffectsAndGroupSendsReachTheEngine) {
  gateway->LoadSamplePack(MakePack("p", {{O, 40, 0.3f, 0.3f, 0.1}}));  // group 1
  for (FxFilter fx : {FxFilter::Filter, FxFilter::Flanger, FxFilter::Reverb, FxFilter::Delay}) {
    gateway->SetEffectActive(fx, true);
    gateway->SetGroupActiveForEffect(3, fx, true);
    gateway->PlaceEffect(fx, 0.25f, 0.75f);
    EXPECT_TRUE(gateway->IsEffectActive(fx));
    EXPECT_TRUE(gateway->IsGroupActiveForEffect(3, fx));
    EXPECT_FALSE(gateway->IsGroupActiveForEffect(4, fx));
    EXPECT_EQ(gateway->GetEffectPosition(fx), std::make_pair(0.25f, 0.75f));
    // Switched off again so that the listening part below starts with no effect active and group 3
    // not sent.
    gateway->SetEffectActive(fx, false);
    gateway->SetGroupActiveForEffect(3, fx, false);
    EXPECT_FALSE(gateway->IsEffectActive(fx));
  }

  // Heard: the delay repeats the one-shot only when its group is sent to it.
  gateway->SetEffectActive(FxFilter::Delay, true);
  gateway->PlaceEffect(FxFilter::Delay, 0.5f, 0.5f);
  // Plays the one-shot and sums the sound from 0.2 s to 2 s after it, frames 9600 to 96000. The
  // sample itself is 4800 frames long, so what sounds in that window comes from the delay.
  auto tail = [&] {
    int64_t at = Rendered();
    gateway->PlayOneShot(40);
    Frames(120);
    return Energy(at + 9600, at + 96000);
  };
  // Measured before the group is sent to the delay; in the other order, repeats still sounding
  // could spill into the dry window.
  double dry = tail();
  gateway->SetGroupActiveForEffect(1, FxFilter::Delay, true);
  double wet = tail();
  EXPECT_LT(dry, 1e-6);
  EXPECT_GT(wet, 1.0);
}

TEST_F(GatewayTest, AReportAboutThePreviousPackNeverReachesTheNextOne) {
  gateway->LoadSamplePack(MakePack("a", {{L, 36, 0.2f, 0}}));
  Frames(2);
  gateway->RegisterLoop(36);
  Frame();  // the engine has reported the start; the gateway has not read it yet
  changes.clear();
  // Both packs use native loop 0, so the unread Playing report of pack a would be taken for the
  // loop at 83 if it were matched by index alone.
  gateway->LoadSamplePack(MakePack("b", {{L, 83, 0, 0.2f}}));  // native loop 0 again
  Frames(3);
  EXPECT_EQ(StatesOf(83), std::vector{SampleState::Stopped}) << "only the new load's own report";
  EXPECT_EQ(StatesOf(36), std::vector<SampleState>{});
  EXPECT_EQ(anyPlaying, std::vector{false}) << "the unload's, and no start from pack a";

  gateway->RegisterLoop(83);
  Frames(3);
  EXPECT_EQ(StatesOf(83).back(), SampleState::Playing);
  EXPECT_EQ(anyPlaying, (std::vector{false, true}));
}

TEST_F(GatewayTest, AReportForASampleNeverLoadedFailsAloneAndTheNextStillRuns) {
  gateway->LoadSamplePack(MakePack("a", {{L, 36, 0.2f, 0}}));
  Frames(2);
  changes.clear();
  std::string logged;
  int id = host::log::AddListener([&](host::log::Level, std::string_view line) { logged += line; });
  rondix::test::ExpectEscapedErrors(1);
  // The pack holds one loop, native 0, so 7 matches nothing. It is reported ahead of the real
  // start, which must still arrive after the error.
  gateway->Listener().LoopStatusChanged(7, SampleState::Playing, UINT64_MAX);
  gateway->RegisterLoop(36);
  Frames(2);
  host::log::RemoveListener(id);
  EXPECT_NE(logged.find("Unknown loop (7) status update (Playing)"), std::string::npos) << logged;
  EXPECT_EQ(StatesOf(36).back(), SampleState::Playing);
}

TEST_F(GatewayTest, OperationsOnPositionsThePackDoesNotHoldAreArgumentErrors) {
  gateway->LoadSamplePack(MakePack("a", {{L, 36, 0.2f, 0}, {O, 40, 0.2f, 0, 0.1}}));
  // A position must be in the pack and of the right kind: 40 is a one-shot and so unknown to the
  // loop operations. In the batch, the valid 36 does not excuse the 99.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { gateway->RegisterLoop(40); }, "Unknown loop (40) registered"},
      {[&] { gateway->RegisterLoop(std::vector{36, 99}); }, "Unknown loop (99) registered"},
      {[&] { gateway->StopLoop(40); }, "Unknown loop sample 40"},
      {[&] { gateway->PlayOneShot(36); }, "Unknown oneshot sample 36"},
      {[&] { gateway->StopOneShot(83); }, "Unknown oneshot sample 83"},
      {[&] { gateway->GetOneShotDuration(36); }, "Unknown oneshot sample 36"},
      {[&] { gateway->ReadSampleState(50); }, "Unrecognised sampleId 50"},
  };
  for (const auto& [operation, message] : cases) {
    try {
      operation();
      ADD_FAILURE() << "no error: " << message;
    } catch (const host::ArgumentError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_NEAR(gateway->GetOneShotDuration(40), 0.1f, 1e-3f);

  auto missing = MakePack("gone", {{L, 36, 0.2f, 0}});
  // MakePack entered the pack's folder in the lookup. Emptying it makes GetSamplesFolder throw,
  // and the load lets that InvalidOperation through.
  lookup.folders.clear();
  EXPECT_THROW(gateway->LoadSamplePack(missing), host::InvalidOperation);
}

TEST_F(GatewayTest, ASampleStillDecodingIsNotLoadedAndItsLengthIsAskedWithoutWaiting) {
  // A gateway as the product has it: a pack load returns while its samples decode, here a minute of sound on
  // one worker, which takes far longer than the calls that follow the load.
  gateway = std::make_unique<Android::AndroidAudioEngine>(lookup, 0.2f, Android::AndroidAudioEngine::Options{false, 1});
  // The fixture's update step reads the gateway member and so drives this new one. The
  // constructor's subscriptions were made on the replaced gateway, so changes and anyPlaying
  // record nothing from this one.
  EXPECT_FALSE(gateway->AreSamplesLoaded()) << "no pack";
  auto pack = MakePack("slow", {{O, 40, 0.2f, 0, 20}, {L, 36, 0.2f, 0, 20}, {L, 83, 0, 0.2f, 20}});
  gateway->LoadSamplePack(pack);
  EXPECT_FALSE(gateway->AreSamplesLoaded());
  EXPECT_EQ(gateway->GetOneShotDuration(40), 0.0f) << "answered before its decoding ended, not after it";

  ASSERT_TRUE(FramesUntil([&] { return gateway->AreSamplesLoaded(); }));
  EXPECT_NEAR(gateway->GetOneShotDuration(40), 20.0f, 1e-3f);
}

TEST_F(GatewayTest, APackOfATempoTheEngineRefusesLeavesThePackInPlayPlaying) {
  gateway->LoadSamplePack(MakePack("a", {{L, 36, 0.2f, 0}}));
  gateway->RegisterLoop(36);
  Frames(3);
  ASSERT_EQ(gateway->ReadSampleState(36), SampleState::Playing);
  // Each side of both bounds: the engine's own range, checked before anything is unloaded.
  const std::pair<int, bool> cases[] = {{10, false}, {19, false}, {20, true}, {400, true}, {401, false}, {500, false}};
  for (auto [bpm, playable] : cases) {
    SCOPED_TRACE(bpm);
    EXPECT_EQ(AudioEngineConstants::IsPlayableTempo(bpm), playable);
    // A playable tempo is not loaded here because that would replace pack a, whose survival the
    // later rows check.
    if (playable) continue;
    EXPECT_THROW(gateway->LoadSamplePack(MakePack("b" + std::to_string(bpm), {{L, 83, 0, 0.2f}}, bpm)),
                 host::ArgumentError);
    Frames(2);
    EXPECT_EQ(gateway->CurrentSamplePack()->Id(), "a");
    EXPECT_EQ(gateway->ReadSampleState(36), SampleState::Playing);
  }
  // The bounds themselves play.
  for (int bpm : {20, 400}) EXPECT_NO_THROW(gateway->LoadSamplePack(MakePack("c" + std::to_string(bpm), {}, bpm)));
  EXPECT_EQ(gateway->CurrentSamplePack()->Bpm(), 400);
}

TEST(NextLoopableBeatTest, EvenBeatsWithinTheCycle) {
  // Rounds up to an even beat and keeps an exact one: 2.0 gives 2, while 2.01 gives 4. Above 6 the
  // next even beat would be 8, the length of the cycle, which is beat 0 again.
  const std::pair<float, int> cases[] = {{0, 0},    {0.1f, 2},  {2.0f, 2}, {2.01f, 4}, {5.5f, 6},
                                         {6.0f, 6}, {6.01f, 0}, {6.5f, 0}, {7.99f, 0}};
  for (auto [position, beat] : cases)
    EXPECT_EQ(Android::AndroidAudioEngine::NextLoopableBeatFromPosition(position), beat) << position;
}

}  // namespace
}  // namespace QUVAudio::test
