#pragma once
// The gateway over the real loop engine on a simulated clock, heard the way rondix-drive hears it: each frame
// runs the host's frame (the gateway updates in it) and then renders 800 frames through the host's audio
// source. Samples are WAV files made here, one level per channel so that onsets can be read sample-exactly.
#include "app/audio/android/AndroidAudioEngine.h"
#include "app/packs/GorrinSamplePack.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace host::sound {
inline void PrintTo(SampleState state, std::ostream* os) { *os << SampleStateName(state); }
}  // namespace host::sound

namespace QUVAudio::test {

// The content store as the gateway sees it: one unzipped archive in a folder.
struct FolderLookup final : TreskScripts::QUVFiles::SamplesFolderLookup {
  std::map<std::string, std::filesystem::path> folders;
  std::filesystem::path GetSamplesFolder(const std::string& fileId) override {
    auto it = folders.find(fileId);
    if (it == folders.end()) throw host::InvalidOperation("archive " + fileId + " is not unzipped");
    return it->second;
  }
};

struct SampleSpec {
  Gorrin::GorrinSampleType type;
  int position;
  float left, right;     // constant levels
  double seconds = 4.0;  // a whole cycle at 120 bpm
};

class GatewayFixture : public testing::Test {
 protected:
  static constexpr int FramesPerFrame = 800;

  GatewayFixture() {
    host::io::SetFolders({dir / "data", dir / "cache", dir / "assets"});
    gateway =
        std::make_unique<Android::AndroidAudioEngine>(lookup, 0.2f, Android::AndroidAudioEngine::Options{true, 2});
    update = sim.host.AddPhase(host::Phase::Update, [this] { gateway->Update(); });
  }

  // A pack of the given samples, in that array order, whose archive lies in its own folder.
  Gorrin::GorrinSamplePackPtr MakePack(const std::string& id, const std::vector<SampleSpec>& specs, int bpm = 120) {
    auto folder = dir / id;
    std::filesystem::create_directories(folder);
    std::vector<Gorrin::GorrinSample> samples;
    for (const auto& s : specs) {
      std::string file = id + "_" + std::to_string(s.position) + ".wav";
      auto frames = static_cast<int64_t>(s.seconds * 48000);
      rondix::test::sound::WriteWav(folder / file, frames, 48000, 2,
                                    [s](int64_t, int c) { return c == 0 ? s.left : s.right; });
      samples.emplace_back(id + std::to_string(s.position), file, "g", s.type, s.position, file);
    }
    lookup.folders[id + "-opus"] = folder;
    return std::make_shared<Gorrin::GorrinSamplePack>(id, id, "artist", samples, bpm, false,
                                                      Gorrin::PackFilesIdContainer(id + "-mp3", id + "-opus", "", {}));
  }

  void Frame() {
    sim.Frame();
    size_t base = out.size();
    out.resize(base + 2 * FramesPerFrame);
    sim.host.RenderAudio(out.data() + base, FramesPerFrame);
    ++frames;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int64_t Rendered() const { return static_cast<int64_t>(out.size() / 2); }
  // The first rendered frame from `from` on where a channel is louder than a trace.
  int64_t Onset(int channel, int64_t from = 0) const {
    for (int64_t f = from; f < Rendered(); ++f)
      if (std::abs(out[2 * static_cast<size_t>(f) + static_cast<size_t>(channel)]) > 1e-3f) return f;
    return -1;
  }
  double Energy(int64_t from, int64_t to) const {
    double e = 0;
    for (int64_t f = from; f < to && f < Rendered(); ++f)
      for (int c = 0; c < 2; ++c) e += std::pow(out[2 * static_cast<size_t>(f) + static_cast<size_t>(c)], 2);
    return e;
  }
  // Background work (an encoding) ends in real time; frames go on meanwhile, as in rondix-drive.
  template <class F>
  bool FramesUntil(F condition, double realSeconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::yield();
    }
    return true;
  }

  rondix::test::TempDir dir;
  rondix::test::SimulatedHost sim;
  FolderLookup lookup;
  std::unique_ptr<Android::AndroidAudioEngine> gateway;
  host::Subscription update;
  std::vector<float> out;
  int frames = 0;
};

}  // namespace QUVAudio::test
