// The pad screen of the real application, offline, on a simulated clock: a frame with 12 loops playing
// (median 3 ms and 99th percentile 8 ms at 540 x 1080, twice that at 1080 x 2160), and a finger's down on a
// one-shot to its first sample in the output (one block of 256 frames, plus at most 1 ms).
#include "app/root/Boot.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/AppRunner.h"
#include "host/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The application at the pads of its default pack, with a home of its own that goes with it.
struct PadRun {
  static constexpr int Block = 256;
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  fs::path home = fs::temp_directory_path() / ("rondix-bench-pads-" + std::to_string(std::random_device{}()));
  std::vector<float> block = std::vector<float>(2 * Block);
  bool ready = false;

  PadRun(int width, int height) {
    host::log::SetLevel(host::log::Level::Error);
    host::device::Options options;
    options.home = home;
    options.offline = true;
    options.noAds = true;
    options.screen = host::device::ScreenSize{width, height};
    host::ScreenInfo screen;
    screen.width = screen.safeWidth = width;
    screen.height = screen.safeHeight = height;
    host::device::PrepareHost(options, screen);
    rondix::Boot(options);
    // The pack decodes on other threads: frames wait for it in real time, as rondix-drive does.
    for (int i = 0; i < 60 * 60 && !On("Pad36"); ++i) Frame(true);
    for (int i = 0; i < 60; ++i) Frame(true);
    // A first launch offers a lesson over the pads; the bench plays freely.
    if (On("NotNowButton")) {
      Tap("NotNowButton");
      for (int i = 0; i < 60; ++i) Frame(true);
    }
    // Declined, it leaves a coach mark on the lessons button; a tap beside it goes.
    if (On("TutorialBackground")) {
      Tap("TutorialBackground");
      for (int i = 0; i < 30; ++i) Frame(true);
    }
    ready = On("Pad36") && !On("NotNowButton");
  }
  ~PadRun() {
    host.Quit();
    for (int i = 0; i < host::device::QuitFrames; ++i) {
      Frame(true);
      while (host.QuitHeld()) Frame(true);
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  bool On(const std::string& name) { return host::ui::Ui::Get().FindTarget(name).has_value(); }
  // One frame of 1/60 s and its sound, in blocks of the device's size.
  void Frame(bool paced = false) {
    if (paced && host.Queue().Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    clock->Advance(1.0 / 60);
    host.RunFrame();
    for (int rendered = 0; rendered < 800; rendered += Block) host.RenderAudio(block.data(), Block);
  }
  bool Tap(const std::string& name) {
    auto target = host::ui::Ui::Get().FindTarget(name);
    if (!target) return false;
    const float x = static_cast<float>(target->rect.x + target->rect.width / 2.0);
    const float y = static_cast<float>(target->rect.y + target->rect.height / 2.0);
    host.Dispatch(host::PointerDown{1, x, y});
    Frame();
    host.Dispatch(host::PointerUp{1, x, y});
    Frame();
    return true;
  }
};

void Percentiles(benchmark::State& state, std::vector<double>& ms, double budgetMedian, double budgetP99) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["budget_median_ms"] = budgetMedian;
  state.counters["budget_p99_ms"] = budgetP99;
}

// The first twelve pads of deck A hold the default pack's loops.
void BM_PadScreenTwelveLoopsFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  PadRun run(width, height);
  if (!run.ready) return state.SkipWithError("the pads did not come");
  for (int pad = 36; pad < 48; ++pad)
    if (!run.Tap("Pad" + std::to_string(pad))) return state.SkipWithError("a pad is not on screen");
  for (int i = 0; i < 240; ++i) run.Frame();  // every loop has started and the dots are on the beat
  std::vector<double> ms;
  double painted = 0;
  float peak = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    run.clock->Advance(1.0 / 60);
    run.host.RunFrame();
    ms.push_back(Ms(Clock::now() - t0));
    state.PauseTiming();
    for (auto& d : host::ui::Ui::Get().Damage()) painted += static_cast<double>(d.width) * d.height;
    for (int rendered = 0; rendered < 800; rendered += PadRun::Block) {
      run.host.RenderAudio(run.block.data(), PadRun::Block);
      for (float v : run.block) peak = std::max(peak, std::abs(v));
    }
    state.ResumeTiming();
  }
  const double scale = width >= 1080 ? 2 : 1;
  Percentiles(state, ms, 3 * scale, 8 * scale);
  state.counters["painted_px_per_frame"] = painted / static_cast<double>(std::max<size_t>(1, ms.size()));
  state.counters["output_peak"] = peak;
  if (peak < 0.01f) state.SkipWithError("the loops are not heard");
}
BENCHMARK(BM_PadScreenTwelveLoopsFrame)
    ->Args({540, 1080})
    ->Args({1080, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The finger goes down between two blocks of the device; the next block must carry the one-shot's first sample.
// Measured: the time from the down to the end of that block's render, and how many frames into the output
// the sound begins. The one-shots sit in the last group of deck A.
void BM_PadScreenOneShotDownToSound(benchmark::State& state) {
  PadRun run(540, 1080);
  if (!run.ready) return state.SkipWithError("the pads did not come");
  auto target = host::ui::Ui::Get().FindTarget("Pad58");
  if (!target) return state.SkipWithError("no one-shot pad");
  const float x = static_cast<float>(target->rect.x + target->rect.width / 2.0);
  const float y = static_cast<float>(target->rect.y + target->rect.height / 2.0);
  std::vector<double> ms, frames;
  for (auto _ : state) {
    state.PauseTiming();
    // The last strike has died away: a whole frame of silence before the finger goes down.
    bool silent = false;
    for (int i = 0; i < 600 && !silent; ++i) {
      run.clock->Advance(1.0 / 60);
      run.host.RunFrame();
      silent = true;
      for (int rendered = 0; rendered < 800; rendered += PadRun::Block) {
        run.host.RenderAudio(run.block.data(), PadRun::Block);
        for (float v : run.block) silent = silent && std::abs(v) <= 1e-5f;
      }
    }
    if (!silent) return state.SkipWithError("the output never fell silent");
    state.ResumeTiming();
    const auto t0 = Clock::now();
    run.host.Dispatch(host::PointerDown{1, x, y});
    int64_t onset = -1;
    for (int b = 0; b < 8 && onset < 0; ++b) {
      run.host.RenderAudio(run.block.data(), PadRun::Block);
      for (int f = 0; f < PadRun::Block && onset < 0; ++f)
        if (std::abs(run.block[2 * f]) > 1e-5f || std::abs(run.block[2 * f + 1]) > 1e-5f)
          onset = int64_t{b} * PadRun::Block + f;
      if (b == 0) ms.push_back(Ms(Clock::now() - t0));
    }
    frames.push_back(static_cast<double>(onset));
    state.PauseTiming();
    run.host.Dispatch(host::PointerUp{1, x, y});
    run.Frame();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(frames.begin(), frames.end());
  state.counters["down_to_block_ms_median"] = ms[ms.size() / 2];
  state.counters["down_to_block_ms_max"] = ms.back();
  state.counters["onset_frames_max"] = frames.back();  // -1: no sound within 8 blocks
  state.counters["budget_frames"] = PadRun::Block;
  state.counters["budget_ms"] = 1;
}
BENCHMARK(BM_PadScreenOneShotDownToSound)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
