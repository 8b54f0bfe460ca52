// The catalogue against the frame budget: its list flung again and again at 540 x 1080 over the built
// content served on loopback (median 3 ms, 99th percentile 8 ms), and a recycled list of 10,000 entries
// against one of 10 (at most 1.2 times the frame).
#include "app/ads/AdRequests.h"
#include "host/core/Host.h"
#include "host/io/Http.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"
#include "services/Server.h"
#include "tests/app/catalogue/CatalogueWiring.h"
#include "tests/app/packs/SampleManagerWiring.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace TreskScripts;

void Percentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// The folders, the local backends and the host, which outlive the services built over them.
struct Stage {
  rondix::test::TempDir home;
  std::unique_ptr<rondix::services::Server> server = rondix::services::StartInProcess(RONDIX_CONTENT_DIR);
  rondix::test::SimulatedHost sim;
};

// Just enough of the pad scene for the catalogue screen: its services over the local backends.
struct CatalogueRun : Stage, rondix::test::SampleManagerWiring, rondix::test::CatalogueWiring {
  // Advertising answers nothing.
  struct Quiet final : Ads::Depreciated::IBannerManager, Ads::Depreciated::IInterstitialManager {
    void Show() override {}
    void Hide() override {}
    void ShowInterstitialIfAppropriate(Common::ButtonNavigationEnum, std::function<void(bool)> done) override {
      done(false);
    }
    void ShowForcedInterstitial(Common::ButtonNavigationEnum, std::function<void(bool)> done) override { done(false); }
  } ads;

  explicit CatalogueRun(int width, int height) {
    sim.host.SetScreen({width, height, 160, 0, 0, width, height});
    SampleManagerWiring::Build(sim.host, *sim.anchor, home.Path(), server->Origin(), RONDIX_CONTENT_DIR);
    CatalogueWiring::Build(*this, *sim.scene, home.Path(), RONDIX_SOURCE_DIR, &ads, &ads);
    screens->MakeBar();
    screens->ShowCatalogueScreen(Common::ScreenNavigationEnum::LaunchScreen,
                                 Screen::TransitionOrientation::NoTransition);
    // Covers come over HTTP; the fling starts once they are all in.
    for (int i = 0; i < 600; ++i) {
      if (i > 60 && host::io::HttpRequestsUnderWay() == 0) break;
      if (host::io::HttpRequestsUnderWay() > 0) host::io::WaitForHttpResult(1.0 / 60);
      Frame();
    }
  }
  ~CatalogueRun() {
    CatalogueWiring::Release();
    SampleManagerWiring::Release();
  }
  void Frame() { sim.Frame(); }
};

void Fling(benchmark::State& state, host::Host& host, const std::function<void()>& frame, host::ui::PixelRect list) {
  float x = static_cast<float>(list.x) + static_cast<float>(list.width) / 2, top = static_cast<float>(list.y + 40);
  float bottom = static_cast<float>(list.y + list.height - 40);
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    // Every 40 frames a fling, alternately up and down.
    int phase = n++ % 40;
    bool up = (n / 40) % 2 == 0;
    float from = up ? bottom : top, to = up ? top : bottom;
    if (phase == 0) host.Dispatch(host::PointerDown{1, x, from});
    if (phase > 0 && phase <= 6) host.Dispatch(host::PointerMove{1, x, from + (to - from) * phase / 6.f});
    if (phase == 7) host.Dispatch(host::PointerUp{1, x, to});
    auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  Percentiles(state, ms);
}

void BM_CatalogueFlung(benchmark::State& state) {
  CatalogueRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  auto list = host::ui::Ui::Get().FindTarget("CatalogueList");
  if (!list) return state.SkipWithError("no catalogue list");
  Fling(state, run.sim.host, [&] { run.Frame(); }, list->rect);
}
BENCHMARK(BM_CatalogueFlung)->Args({540, 1080})->Args({1080, 2160})->Unit(benchmark::kMillisecond);

// A plain recycled list of text rows, flung: the frame must not grow with the number of entries.
struct Row final : QUV::Kit::UiKit::Recycler::RecyclableEntry {
  void HandleDataChange() override {}
  void PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig&) override {
    // Labels repeat every ten rows, so that both lists shape the same texts and only the list's own work differs.
    _viewObject->GetComponentInChildren<host::ui::Text>()->SetText("Row " + std::to_string(ID() % 10));
  }
  void AbandonView() override {}
  void HandleVisibilityChange() override {}
};

void BM_RecycledListFlung(benchmark::State& state) {
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  host.SetScreen({540, 1080, 160, 0, 0, 540, 1080});
  auto& scenes = host::SceneManager::Get();
  scenes.Register("List", [](host::Scene&) {});
  host::Scene& scene = scenes.LoadNow("List");
  host::Node& canvas = scene.AddRoot("Canvas");
  canvas.AddComponent<host::ui::Canvas>();
  canvas.AddComponent<host::ui::CanvasScaler>().SetReferenceResolution({1242, 2208});
  host::Node& list = canvas.AddChild("RecycledList");
  list.SetActive(false);
  list.Rect().SetPivot({0, 1});
  list.Rect().Stretch();
  list.AddComponent<host::ui::Image>().SetColor(host::render::colors::Transparent);
  auto& mask = list.AddComponent<host::ui::RectMask>();
  host::Node& content = list.AddChild("Content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& scroll = list.AddComponent<host::ui::ScrollRect>();
  scroll.SetContent(&content.Rect());
  auto& recycler = list.AddComponent<QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = QUV::Kit::UiKit::Recycler::Direction::Vertical;
  recycler._settings.margin = 8;
  recycler._scrollRect = &scroll;
  recycler._mask = &mask;
  list.SetActive(true);
  auto frame = [&] {
    clock->Advance(1.0 / 60);
    host.RunFrame();
  };
  frame();
  frame();
  auto& view = recycler.LetMeTalkToYourManager();
  view.Configure<Row>([] {
    auto n = std::make_unique<host::Node>("Row");
    n->Rect().SetSizeDelta({1242, 420});
    auto& bg = n->AddComponent<host::ui::Image>();
    bg.SetColor(host::render::Color::Rgba8(0x1F, 0x0C, 0x55));
    bg.SetRadius(28);
    auto& label = n->AddChild("Label").AddComponent<host::ui::Text>();
    label.GetNode().Rect().Stretch(48, 0, 48, 0);
    label.SetFontSize(48);
    return n;
  });
  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> data(
      static_cast<size_t>(state.range(0)), std::make_shared<QUV::Kit::UiKit::Recycler::RecyclableEntryConfig>());
  view.AddMultipleEntries<Row>(data);
  view.StartDisplay();
  for (int i = 0; i < 10; ++i) frame();
  // Ten rows are about two windows long, so both lists move under the finger; the long one starts far down.
  if (state.range(0) > 100) view.PutEntryAsFirst(static_cast<int>(state.range(0) / 2), false);
  for (int i = 0; i < 10; ++i) frame();
  auto target = host::ui::Ui::Get().FindTarget("RecycledList");
  if (!target) return state.SkipWithError("no list");
  Fling(state, host, frame, target->rect);
  state.counters["views"] = static_cast<double>(recycler.Presenter().ViewCount());
}
BENCHMARK(BM_RecycledListFlung)->Arg(10)->Arg(10000)->ArgName("entries")->Unit(benchmark::kMillisecond);

}  // namespace
