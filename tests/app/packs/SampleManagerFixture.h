#pragma once
// The sample manager as the pad scene builds it, over the real local services serving the built content, the
// real pack store, audio engine, history files, recordings store and analytics, on the simulated clock. Each
// frame renders 800 audio frames, as rondix-drive does, so the recorder captures what is played. Restart()
// keeps the folders and drops everything in memory.
#include "host/io/Http.h"
#include "host/sdk/ProductAnalytics.h"
#include "services/Server.h"
#include "tests/app/packs/SampleManagerWiring.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace rondix::test {

inline const std::filesystem::path BuiltContent = RONDIX_CONTENT_DIR;

struct SampleManagerFixture : testing::Test, SampleManagerWiring {
  TempDir home;
  std::unique_ptr<rondix::services::Server> server = rondix::services::StartInProcess(BuiltContent);
  std::optional<SimulatedHost> sim;
  std::vector<float> audio;

  SampleManagerFixture() { Start(); }
  ~SampleManagerFixture() override {
    Stop();
    Clear();
  }

  // The embedded packs' archives are unpacked as the loading sequence does, unless told otherwise.
  void Start(bool unpackEmbedded = true) {
    sim.emplace();
    Build(sim->host, *sim->anchor, home.Path(), server->Origin(), BuiltContent, unpackEmbedded);
    amplitude->SetSdkReference(&Analytics());
  }
  void Stop() {
    Release();
    sim.reset();
  }
  void Restart(bool unpackEmbedded = true) {
    Stop();
    Start(unpackEmbedded);
  }

  host::sdk::ProductAnalytics& Analytics() { return host::sdk::ProductAnalytics::Instance("sampler"); }
  size_t AnalyticsCount(const std::string& name) {
    size_t n = 0;
    for (const auto& r : Analytics().Records()) n += r.name == name;
    return n;
  }
  Gorrin::GorrinSamplePackPtr Pack(const std::string& id) { return manager->GetSamplePack(id); }
  std::string SamplesFileId(const std::string& id) { return Pack(id)->PackFilesIdContainer().GetSamplesFileId(); }

  void Frame() {
    sim->Frame();
    size_t base = audio.size();
    audio.resize(base + 2 * 800);
    sim->host.RenderAudio(audio.data() + base, 800);
    if (audio.size() > (size_t{1} << 22)) audio.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Requests and encodings end in real time; frames go on meanwhile, never faster than an answer on its way.
  bool FramesUntil(const std::function<bool()>& condition, double realSeconds = 30) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (host::io::HttpRequestsUnderWay() > 0) host::io::WaitForHttpResult(1.0 / 60);
      Frame();
      std::this_thread::yield();
    }
    return true;
  }
  // Selects a pack and runs frames until its loading callback; the answer, none when it never came.
  std::optional<bool> Select(const std::string& id, TreskScripts::Common::ScreenNavigationEnum origin =
                                                        TreskScripts::Common::ScreenNavigationEnum::CatalogueScreen) {
    auto answer = std::make_shared<std::optional<bool>>();
    manager->SetCurrentSamplePackId(id, origin, [answer](bool ok) { *answer = ok; });
    FramesUntil([&] { return answer->has_value(); });
    return *answer;
  }
};

}  // namespace rondix::test
