// The sound budgets: the mixer with 12 loops through every effect and the limiter (4 times Csound on the same
// chain, measured in the same run), six groups on six send sets (200 times real time), and a pack of 48
// samples decoded to all playable on 8 threads (250 ms).
#include "host/core/Log.h"
#include "host/sound/RondixAudioEngine.h"
#include "host/sound/Tempo.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using host::sound::Effect;
using host::sound::EngineOptions;
using host::sound::RondixAudioEngine;

void WriteTone(const fs::path& path, int64_t frames, double hz) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(frames * 4);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(48000), u32(192000),
      u16(4), u16(16);
  out.write("data", 4), u32(bytes);
  for (int64_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 48000));
    out.write(reinterpret_cast<const char*>(&v), 2), out.write(reinterpret_cast<const char*>(&v), 2);
  }
}

// 48 four-second Opus loops, made once per run.
const fs::path& PackFolder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / "rondix-bench-pack";
    fs::create_directories(dir);
    for (int i = 0; i < 48; ++i) {
      fs::path opus = dir / ("s" + std::to_string(i) + ".opus");
      if (fs::exists(opus)) continue;
      fs::path wav = dir / "tmp.wav";
      WriteTone(wav, 4 * 48000, 110.0 + 20 * i);
      std::string cmd = "ffmpeg -v error -y -i '" + wav.string() + "' -c:a libopus -b:a 128k '" + opus.string() + "'";
      if (std::system(cmd.c_str()) != 0) std::abort();
    }
    return dir;
  }();
  return folder;
}

// 12 loops playing; each group `g` is sent to the effects of `sets[g % sets.size()]` (a bit per effect).
void MixerBench(benchmark::State& state, const std::vector<unsigned>& sets) {
  host::log::SetLevel(host::log::Level::Warn);
  RondixAudioEngine engine({}, EngineOptions{8});
  engine.SetBPM(123);
  for (int i = 0; i < 12; ++i) engine.LoadLoop(i, PackFolder() / ("s" + std::to_string(i) + ".opus"), i);
  engine.WaitForLoads();
  for (int e = 0; e < 4; ++e) {
    engine.ActivateEffect(true, static_cast<Effect>(e));
    engine.SetEffectXY(static_cast<Effect>(e), 0.3f, 0.7f);
    for (int g = 0; g < 12; ++g)
      engine.SendGroupToEffect(((sets[static_cast<size_t>(g) % sets.size()] >> e) & 1) != 0, g, static_cast<Effect>(e));
  }
  for (int i = 0; i < 12; ++i) engine.StartLoop(i, 0);
  engine.StartSequencer();
  std::vector<float> block(2 * 256);
  for (int i = 0; i < 100; ++i) engine.Render(block.data(), 256);
  for (auto _ : state) {
    engine.Render(block.data(), 256);
    benchmark::DoNotOptimize(block.data());
  }
  double audioSeconds = static_cast<double>(state.iterations()) * 256 / 48000;
  state.counters["realtime_x"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  engine.DeliverReports();
}

void BM_TwelveLoopsThroughEveryEffect(benchmark::State& state) { MixerBench(state, {0b1111}); }
BENCHMARK(BM_TwelveLoopsThroughEveryEffect)->Unit(benchmark::kMicrosecond);

// Each chain runs for one set, so six sets cost six chains; two loops on each.
void BM_SixGroupsOnSixSendSets(benchmark::State& state) {
  MixerBench(state, {0b1111, 0b1110, 0b1101, 0b1011, 0b0111, 0b0101});
}
BENCHMARK(BM_SixGroupsOnSixSendSets)->Unit(benchmark::kMicrosecond);

// The processor time of the children waited for so far, in seconds.
double ChildSeconds() {
  rusage use{};
  getrusage(RUSAGE_CHILDREN, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Csound on the mixer's chain (tools/bench/chain.csd, the same 12 loops as 16-bit files), for the ratio the
// budget asks. Its start-up, measured on a score of a hundredth of a second, is taken off: both figures are
// then of processing alone.
void BM_CsoundSameChain(benchmark::State& state) {
  if (std::system("command -v csound >/dev/null 2>&1") != 0) {
    state.SkipWithError("csound is not installed (apt-get install csound); the mixer's figure stands alone");
    return;
  }
  const fs::path& folder = PackFolder();
  for (int i = 0; i < 12; ++i)
    if (!fs::exists(folder / ("s" + std::to_string(i) + ".wav")))
      WriteTone(folder / ("s" + std::to_string(i) + ".wav"), 4 * 48000, 110.0 + 20 * i);
  constexpr double Seconds = 60;
  auto run = [&](double seconds) {
    const std::string cmd = "SSDIR='" + folder.string() + "' csound --smacro:LEN=" + std::to_string(seconds) + " '" +
                            RONDIX_BENCH_DIR "/chain.csd' >/dev/null 2>&1";
    const double before = ChildSeconds();
    const bool ok = std::system(cmd.c_str()) == 0;
    return ok ? ChildSeconds() - before : -1.0;
  };
  double processing = 0;
  for (auto _ : state) {
    const double startup = run(0.01), whole = run(Seconds);
    if (startup < 0 || whole < 0) {
      state.SkipWithError("csound failed on tools/bench/chain.csd");
      return;
    }
    processing = whole - startup;
  }
  state.counters["realtime_x"] = Seconds / std::max(processing, 1e-6);
}
BENCHMARK(BM_CsoundSameChain)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PackOf48ToAllPlayable(benchmark::State& state) {
  host::log::SetLevel(host::log::Level::Warn);
  const fs::path& folder = PackFolder();
  for (auto _ : state) {
    RondixAudioEngine engine({}, EngineOptions{8});
    engine.SetBPM(123);
    for (int i = 0; i < 40; ++i) engine.LoadLoop(i, folder / ("s" + std::to_string(i) + ".opus"), i / 4 % 12);
    for (int i = 0; i < 8; ++i) engine.LoadOneshot(i, folder / ("s" + std::to_string(40 + i) + ".opus"), 10 + i / 4);
    engine.WaitForLoads();
    std::vector<float> block(2 * 256);
    engine.Render(block.data(), 256);
    state.PauseTiming();
    engine.DeliverReports();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PackOf48ToAllPlayable)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

namespace {

// A burst at every beat of a 123 BPM bar, so that wherever in the bar a loop starts it sounds at once: its
// onset in the output is the frame it started on.
fs::path ClickFile() {
  static const fs::path path = [] {
    fs::path p = fs::temp_directory_path() / "rondix-bench-click.wav";
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const int64_t frames = 4 * 48000;
    out.write("RIFF", 4), u32(static_cast<uint32_t>(36 + frames * 4)), out.write("WAVEfmt ", 8), u32(16), u16(1),
        u16(2), u32(48000), u32(192000), u16(4), u16(16);
    out.write("data", 4), u32(static_cast<uint32_t>(frames * 4));
    const host::sound::Tempo tempo(123);
    for (int64_t i = 0; i < frames; ++i) {
      const int64_t intoBeat = i - tempo.BeatFrame(tempo.BeatIndexAt(i));
      const int64_t toNext = tempo.BeatFrame(tempo.BeatIndexAt(i) + 1) - i;
      int16_t v = intoBeat < 64 || toNext <= 8 ? 12000 : 0;
      out.write(reinterpret_cast<const char*>(&v), 2), out.write(reinterpret_cast<const char*>(&v), 2);
    }
    return p;
  }();
  return path;
}

// Renders until the first frame with sound, from frame `rendered` on; answers that frame. `rendered` counts
// every frame rendered, the whole block that held the sound included.
int64_t FirstSoundFrom(RondixAudioEngine& engine, int64_t& rendered, int64_t limit) {
  std::vector<float> block(2 * 512);
  while (rendered < limit) {
    engine.Render(block.data(), 512);
    const int64_t start = rendered;
    rendered += 512;
    for (int i = 0; i < 512; ++i)
      if (block[2 * i] != 0 || block[2 * i + 1] != 0) return start + i;
  }
  return -1;
}

}  // namespace

// The onset of a loop started on beat 2, in frames from where the tempo puts beat 2; then the same after an
// hour of playing, to show that nothing drifts.
void BM_LoopStartAgainstBeat(benchmark::State& state) {
  host::log::SetLevel(host::log::Level::Warn);
  for (auto _ : state) {
    RondixAudioEngine engine({}, EngineOptions{1});
    engine.SetBPM(123);
    engine.LoadLoop(0, ClickFile(), 0);
    engine.WaitForLoads();
    engine.StartSequencer();
    const host::sound::Tempo tempo(123);
    int64_t rendered = 0;
    std::vector<float> block(2 * 4096);
    engine.Render(block.data(), 512);
    rendered += 512;
    engine.StartLoop(0, 2);
    const int64_t onset = FirstSoundFrom(engine, rendered, tempo.BeatFrame(8));
    state.counters["frames_off"] = static_cast<double>(std::llabs(onset - tempo.BeatFrame(2)));
    engine.StopLoop(0, 0);
    // An hour of output, then a start on beat 2 of the cycle that follows.
    const int64_t hour = int64_t{3600} * 48000;
    while (rendered < hour || tempo.BeatIndexAt(rendered) % 8 != 0) {
      const int n = rendered < hour ? 4096 : 512;
      engine.Render(block.data(), n);
      rendered += n;
    }
    engine.StartLoop(0, 2);
    const int64_t expected = tempo.BeatFrame(tempo.CycleOf(rendered) * 8 + 2);
    const int64_t late = FirstSoundFrom(engine, rendered, expected + tempo.BeatFrame(8));
    state.counters["drift_after_hour"] = static_cast<double>(std::llabs(late - expected));
  }
}
BENCHMARK(BM_LoopStartAgainstBeat)->Unit(benchmark::kMillisecond)->Iterations(1);
