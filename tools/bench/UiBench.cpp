// Frames of the widget gallery: 24 pulsing tiles at 540 x 1080 against the frame budget (median 3 ms,
// 99th percentile 8 ms), and an idle gallery, which must paint nothing at all.
#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "host/ui/Ui.h"
#include "tools/gallery/Gallery.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Runs the gallery on simulated time. The clock is declared before the host because the host's
// initialiser hands it over in a unique_ptr; the raw pointer stays only to move time forward and
// must not be deleted.
struct GalleryRun {
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  host::ui::Ui* ui = nullptr;
  host::Scene* scene = nullptr;
  GalleryRun(int width, int height) {
    host.SetScreen({width, height, 160, 0, 0, width, height});
    auto& scenes = host::SceneManager::Get();
    scenes.Register("Gallery", [](host::Scene& s) { BuildGallery(s); });
    scene = &scenes.LoadNow("Gallery");
    ui = &host::ui::Ui::Get();
    // Half a second of simulated frames passes before a caller measures anything, which keeps
    // start-up work out of the figures.
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    host.RunFrame();
  }
};

// Sorts in place and reads by index: with 200 frames the median is element 100 and the 99th
// percentile element 198. An empty list sets no counters.
void Percentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_GalleryAnimatedFrame(benchmark::State& state) {
  GalleryRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<double> ms;
  double painted = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    run.Frame();
    // The time is taken before the damage is walked, so adding up the painted area is not counted
    // as part of the frame.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    for (auto& d : run.ui->Damage()) painted += static_cast<double>(d.width) * d.height;
  }
  Percentiles(state, ms);
  state.counters["painted_px_per_frame"] = painted / static_cast<double>(std::max<size_t>(1, ms.size()));
}
BENCHMARK(BM_GalleryAnimatedFrame)->Args({540, 1080})->Args({1080, 2160})->Unit(benchmark::kMillisecond);

void BM_GalleryIdleFrame(benchmark::State& state) {
  GalleryRun run(540, 1080);
  StopGalleryAnimations(*run.scene);
  // A stopped gallery may still have frames to paint, so it gets up to 120 of them, two simulated
  // seconds, to settle before the measured loop.
  for (int i = 0; i < 120 && (run.ui->Busy() || !run.ui->Damage().empty()); ++i) run.Frame();
  double painted = 0;
  for (auto _ : state) {
    run.Frame();
    for (auto& d : run.ui->Damage()) painted += static_cast<double>(d.width) * d.height;
  }
  state.counters["painted_px"] = painted;
  if (painted > 0) state.SkipWithError("an idle frame painted");
}
BENCHMARK(BM_GalleryIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
