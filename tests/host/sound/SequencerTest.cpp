// The sequencer on rendered audio: frame-exact starts, stops and swaps at a tempo whose beat is no whole
// number of frames, late commands, one-shots, loading faults, and an hour without drift.
#include "host/core/Log.h"
#include "host/sound/RondixAudioEngine.h"
#include "host/sound/Tempo.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/TestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <tuple>

namespace host::sound {
namespace {
using rondix::test::TempDir;
using namespace rondix::test::sound;

constexpr double Bpm = 123;  // a beat of 23414.63 frames
const Tempo Beat{Bpm};

struct Reports : RondixAudioEngineListener {
  using Entry = std::tuple<char, int, SampleState>;
  std::vector<Entry> entries;
  std::vector<uint64_t> generations;
  void LoopStatusChanged(int id, SampleState s, uint64_t g) override {
    entries.emplace_back('L', id, s), generations.push_back(g);
  }
  void OneshotStatusChanged(int id, SampleState s, uint64_t g) override {
    entries.emplace_back('O', id, s), generations.push_back(g);
  }
};

class SequencerTest : public testing::Test {
 protected:
  SequencerTest() : engine(config, EngineOptions{2}) {
    engine.SetListener(&reports);
    engine.SetBPM(static_cast<float>(Bpm));
  }

  std::filesystem::path Wav(const std::string& name, int64_t frames, const std::function<float(int64_t, int)>& fn) {
    auto path = dir / name;
    WriteWav(path, frames, 48000, 2, fn);
    return path;
  }
  // Lets loads finish and the engine take them in.
  void Settle() {
    engine.WaitForLoads();
    float none[2];
    engine.Render(none, 0);
    engine.DeliverReports();
  }
  // Renders up to an absolute frame in blocks of `block`.
  void RenderTo(int64_t frame, int block = 100) {
    while (static_cast<int64_t>(out.size() / 2) < frame) {
      int n = static_cast<int>(std::min<int64_t>(block, frame - static_cast<int64_t>(out.size() / 2)));
      size_t base = out.size();
      out.resize(base + 2 * static_cast<size_t>(n));
      engine.Render(out.data() + base, n);
    }
    engine.DeliverReports();
  }
  float L(int64_t f) const { return out[2 * static_cast<size_t>(f)]; }
  float R(int64_t f) const { return out[2 * static_cast<size_t>(f) + 1]; }
  std::vector<Reports::Entry> Since(size_t at) const {
    return {reports.entries.begin() + static_cast<long>(at), reports.entries.end()};
  }

  EngineConfig config;
  TempDir dir;
  Reports reports;
  RondixAudioEngine engine;
  std::vector<float> out;
  const int64_t cycle = Beat.BeatFrame(8);
};

TEST_F(SequencerTest, StartsStopsAndSwapsOnTheExactFrame) {
  using S = SampleState;
  // Distinct levels per loop and channel make every onset readable; files are one cycle long.
  engine.LoadLoop(0, Wav("a.wav", cycle, [](int64_t, int c) { return c == 0 ? 0.25f : 0.0f; }), 0);
  engine.LoadLoop(1, Wav("b.wav", cycle, [](int64_t, int c) { return c == 1 ? 0.5f : 0.0f; }), 0);
  engine.LoadLoop(2, Wav("c.wav", cycle, [](int64_t, int) { return 0.125f; }), 1);
  Settle();

  engine.StartLoop(0, 0);
  engine.StartSequencer();
  RenderTo(1000);
  EXPECT_EQ(L(0), 0.25f) << "the first loop sounds at once, from beat 0";

  engine.StartLoop(2, 4);
  RenderTo(150000);
  const int64_t beat4 = Beat.BeatFrame(4);
  EXPECT_EQ(L(beat4 - 1), 0.25f);
  EXPECT_EQ(R(beat4 - 1), 0.0f);
  EXPECT_EQ(L(beat4), 0.375f);
  EXPECT_EQ(R(beat4), 0.125f);
  EXPECT_NEAR(engine.GetGlobalBeatPosition(), Beat.BeatAt(150000), 1e-4);

  // One loop per group: B's start puts A on a pending stop; starting A again keeps it and drops B's start.
  size_t mark = reports.entries.size();
  engine.StartLoop(1, 2);
  RenderTo(150100);
  engine.StartLoop(0, 0);
  RenderTo(150200);
  engine.StartLoop(1, 2);
  RenderTo(300000);
  EXPECT_EQ(Since(mark), (std::vector<Reports::Entry>{{'L', 1, S::PendingStart},
                                                      {'L', 0, S::PendingStop},
                                                      {'L', 1, S::Stopped},
                                                      {'L', 0, S::Playing},
                                                      {'L', 1, S::PendingStart},
                                                      {'L', 0, S::PendingStop},
                                                      {'L', 0, S::Stopped},
                                                      {'L', 1, S::Playing}}));
  // The swap, at beat 2 of the second cycle: B on the frame, A fading out over a few milliseconds.
  const int64_t beat10 = Beat.BeatFrame(10);
  EXPECT_EQ(R(beat10 - 1), 0.125f);
  EXPECT_EQ(R(beat10), 0.625f);
  EXPECT_EQ(L(beat10 - 1), 0.375f);
  EXPECT_GT(L(beat10 + 100), 0.125f);
  EXPECT_EQ(L(beat10 + 300), 0.125f);

  engine.StopLoop(2, 0);
  RenderTo(Beat.BeatFrame(16) + 1000, 77);
  const int64_t beat16 = Beat.BeatFrame(16);
  EXPECT_EQ(R(beat16 - 1), 0.625f);  // a pass plays to its last frame: only a stop fades
  EXPECT_LT(R(beat16 + 1), 0.625f);
  EXPECT_EQ(R(beat16 + 300), 0.5f);
  EXPECT_EQ(engine.LoopStatus(2), S::Stopped);

  engine.StopSequencer();
  RenderTo(out.size() / 2 + 512);
  EXPECT_EQ(engine.GetGlobalBeatPosition(), 0.0f);
  EXPECT_EQ(engine.LoopStatus(1), S::Stopped);
  EXPECT_FALSE(engine.IsSequencerPlaying());
}

TEST_F(SequencerTest, ALateCommandTakesEffectAtOnceInPhase) {
  // The loop's value tells the frame of the cycle it plays.
  engine.LoadLoop(
      0, Wav("ramp.wav", cycle, [](int64_t i, int c) { return c == 0 ? 1e-6f * static_cast<float>(i + 1) : 0; }), 0);
  engine.LoadLoop(1, Wav("bed.wav", cycle, [](int64_t, int c) { return c == 1 ? 0.1f : 0.0f; }), 1);
  Settle();
  engine.StartLoop(1, 0);
  engine.StartSequencer();

  const int64_t late = Beat.BeatFrame(2) + 471;  // the gateway read 1.99; the command arrives after beat 2
  RenderTo(late);
  engine.StartLoop(0, 2);
  RenderTo(late + 1000);
  EXPECT_EQ(L(late - 1), 0.0f);
  EXPECT_NEAR(L(late + 200), 1e-6 * static_cast<double>(late + 200 + 1), 1e-8) << "in phase with the cycle";

  const int64_t lateStop = Beat.BeatFrame(4) + 300;
  RenderTo(lateStop);
  engine.StopLoop(0, 4);
  RenderTo(lateStop + 400);
  EXPECT_EQ(L(lateStop + 300), 0.0f) << "a stop that just passed stops now, not a cycle later";

  // A beat long past waits for its turn in the next cycle.
  RenderTo(Beat.BeatFrame(6) + 12000);
  engine.StartLoop(0, 6);
  RenderTo(Beat.BeatFrame(14) + 10);
  EXPECT_EQ(L(Beat.BeatFrame(14) - 1), 0.0f);
  EXPECT_NEAR(L(Beat.BeatFrame(14)), 1e-6 * static_cast<double>(Beat.BeatFrame(14) - cycle + 1), 1e-8);
}

TEST_F(SequencerTest, NoDriftOrClickOverAnHour) {
  // Left: a file 100 frames short of the cycle, coded with its own frame number. Right: a sine in a file
  // 100 frames longer than the cycle.
  engine.LoadLoop(0,
                  Wav("short.wav", cycle - 100,
                      [](int64_t i, int c) { return c == 0 ? 0.001f * static_cast<float>(1 + i % 500) : 0; }),
                  0);
  engine.LoadLoop(
      1, Wav("long.wav", cycle + 100, [](int64_t i, int c) { return c == 1 ? Sine(440, i, 48000, 0.3) : 0; }), 1);
  Settle();
  engine.StartLoop(0, 0);
  engine.StartLoop(1, 0);
  engine.StartSequencer();

  const int64_t hour = int64_t{3600} * 48000;
  std::vector<float> block(2 * 256);
  int64_t at = 0, nextCycle = 1, checked = 0;
  float lastRight = 0, worstStep = 0;
  while (at < hour) {
    engine.Render(block.data(), 256);
    // Cycle n starts at floor(n * 8 beats), computed here independently of the engine.
    int64_t start = nextCycle * 8 * 60 * 48000 * 1000 / static_cast<int64_t>(Bpm * 1000);
    if (start < at + 256) {
      int64_t k = start - at;
      ASSERT_EQ(block[2 * k], 0.001f) << "cycle " << nextCycle;
      if (k > 0) ASSERT_EQ(block[2 * (k - 1)], 0.0f) << "cycle " << nextCycle;
      ++nextCycle, ++checked;
    }
    for (int i = 0; i < 256; ++i) {
      worstStep = std::max(worstStep, std::fabs(block[2 * i + 1] - lastRight));
      lastRight = block[2 * i + 1];
    }
    at += 256;
  }
  EXPECT_EQ(checked, 922);  // 123 beats a minute, 8 to a cycle
  // A sine of 0.3 at 440 Hz moves at most 0.0173 a frame; across a wrap the fading end of one pass and the
  // start of the next sound together, at most twice that. A click would be a step of the amplitude.
  EXPECT_LT(worstStep, 0.036f);
}

TEST_F(SequencerTest, ALoopWrapsWithoutASeamAndStartsCleanFromSilence) {
  // A cycle of 187317.07 frames: passes alternate between 187317 and 187318 frames, so a file of either
  // length is a frame off every other pass. Each file is a cosine of a whole number of periods over it,
  // continuous round its end as a rendered loop is: one on the left, one a frame longer on the right.
  const int64_t lengths[2] = {cycle, cycle + 1};
  auto hz = [&](int c) { return 400.0 * 48000.0 / static_cast<double>(lengths[c]); };
  auto file = [&](int64_t i, int c) {
    return static_cast<float>(0.3 * std::cos(2 * std::numbers::pi * hz(c) * static_cast<double>(i) / 48000.0));
  };
  for (int c = 0; c < 2; ++c)
    engine.LoadLoop(
        c,
        Wav(fmt::format("loop{}.wav", c), lengths[c], [&](int64_t i, int ch) { return ch == c ? file(i, c) : 0.0f; }),
        c);
  Settle();
  engine.StartLoop(0, 0);
  engine.StartLoop(1, 0);
  engine.StartSequencer();
  RenderTo(Beat.BeatFrame(8 * 5), 256);
  auto at = [&](int64_t f, int c) { return c == 0 ? L(f) : R(f); };
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "a file of the shorter pass" : "a file of the longer pass");
    // The first pass is the file itself, from its first frame: nothing faded in, nothing added.
    for (int64_t i = 0; i < cycle; ++i) ASSERT_EQ(at(i, c), file(i, c)) << "frame " << i;
    // Every wrap runs from the end of one pass into the start of the next with no dip and no step beyond
    // the cosine's own slope.
    const float slope = static_cast<float>(0.3 * 2 * std::numbers::pi * hz(c) / 48000.0);
    for (int pass = 1; pass < 5; ++pass) {
      const int64_t wrap = Beat.BeatFrame(8 * pass);
      float step = 0, low = 1;
      for (int64_t i = wrap - 200; i < wrap + 200; ++i) step = std::max(step, std::fabs(at(i, c) - at(i - 1, c)));
      for (int64_t i = wrap - 10; i < wrap; ++i) low = std::min(low, std::fabs(at(i, c)));
      EXPECT_LT(step, slope * 1.05f) << "wrap " << pass;
      EXPECT_GT(low, 0.29f) << "wrap " << pass << ": the end of the pass dips";
    }
  }
}

TEST_F(SequencerTest, OneShotsSoundInTheNextBlockAndRestrikeWithAFade) {
  auto shot = Wav("shot.wav", 4800, [](int64_t i, int) {
    return static_cast<float>(0.4 * std::cos(2 * std::numbers::pi * 1000 * i / 48000.0));
  });
  engine.LoadOneshot(0, shot, 5);
  Settle();
  EXPECT_FLOAT_EQ(engine.GetOneshotDuration(0), 0.1f) << "known once loaded, padding-free";
  RenderTo(256);
  engine.StartOneshot(0);
  RenderTo(512);
  EXPECT_EQ(L(256), 0.4f) << "the attack is intact";
  RenderTo(1024);
  engine.StartOneshot(0);
  RenderTo(1024 + 512);
  // What sounds after the strike beyond the new voice is the old one, fading out within 5 ms.
  auto expected = [](int64_t i) {
    return 0.4f * static_cast<float>(std::cos(2 * std::numbers::pi * 1000 * i / 48000.0));
  };
  float early = 0, late = 0;
  for (int i = 0; i < 100; ++i) early = std::max(early, std::fabs(L(1024 + i) - expected(i)));
  for (int i = 300; i < 500; ++i) late = std::max(late, std::fabs(L(1024 + i) - expected(i)));
  EXPECT_GT(early, 0.1f);
  EXPECT_LT(late, 1e-6f);
  RenderTo(1024 + 6000);
  using S = SampleState;
  EXPECT_EQ(reports.entries.back(), Reports::Entry('O', 0, S::Stopped)) << "reported when it has played out";
}

TEST_F(SequencerTest, ABadFileSilencesOnlyItsPad) {
  config.maxSampleSeconds = 1;
  RondixAudioEngine small(config, EngineOptions{2});
  small.SetBPM(static_cast<float>(Bpm));
  auto good = Wav("good.wav", 24000, [](int64_t, int) { return 0.2f; });
  std::ofstream(dir / "noise.mp3") << "ID3 this is not audio at all";
  auto tooLong = Wav("long.wav", 48000 * 3 / 2, [](int64_t, int) { return 0.3f; });
  std::atomic<int> warnings{0};
  int id = log::AddListener(
      [&](log::Level l, std::string_view m) { warnings += l == log::Level::Warn && m.find("stays silent") != m.npos; });
  small.LoadLoop(0, dir / "missing.opus", 0);
  small.LoadLoop(1, dir / "noise.mp3", 1);
  small.LoadLoop(2, tooLong, 2);
  small.LoadLoop(3, good, 3);
  small.WaitForLoads();
  log::RemoveListener(id);
  EXPECT_EQ(warnings, 3);
  for (int i = 0; i < 4; ++i) small.StartLoop(i, 0);
  small.StartSequencer();
  std::vector<float> block(2 * 512);
  small.Render(block.data(), 512);
  EXPECT_EQ(block[2 * 300], 0.2f);
  EXPECT_EQ(small.LoopStatus(3), SampleState::Playing);
  EXPECT_EQ(small.LoopStatus(1), SampleState::Stopped);
}

TEST_F(SequencerTest, ReportsCarryTheGenerationOfTheirLoad) {
  auto a = Wav("a.wav", 4800, [](int64_t, int) { return 0.1f; });
  auto b = Wav("b.wav", 4800, [](int64_t, int) { return 0.4f; });
  uint64_t first = engine.LoadOneshot(0, a, 0);
  uint64_t second = engine.LoadOneshot(0, b, 0);
  EXPECT_GT(second, first);
  Settle();
  engine.StartOneshot(0);
  RenderTo(256);
  EXPECT_EQ(L(10), 0.4f) << "the later load wins, whichever decode ended first";
  EXPECT_EQ(reports.generations.front(), first);
  EXPECT_EQ(reports.generations.back(), second);
}

}  // namespace
}  // namespace host::sound
