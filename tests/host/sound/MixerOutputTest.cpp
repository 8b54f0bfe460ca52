// The mixer's sound, held to the last bit: a fixed chain of loops, every effect on six different send sets,
// knobs that move, an effect switched off and on, blocks of uneven sizes and a mix loud enough for the limiter.
// The checksum is of the output the plain per-frame code renders; a faster form must give the same samples.
#include "host/core/Log.h"
#include "host/sound/RondixAudioEngine.h"
#include "host/sound/effects/Limiter.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/TestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace host::sound {
namespace {
using rondix::test::TempDir;
using namespace rondix::test::sound;

// Samples on the 16-bit grid, so that any storage of the decoded samples holds them exactly.
float OnGrid(double v) { return static_cast<float>(std::round(std::clamp(v, -1.0, 1.0) * 32767) / 32768); }

uint64_t Fnv1a(const std::vector<float>& samples) {
  uint64_t h = 1469598103934665603ull;
  for (float s : samples) {
    uint32_t bits = std::bit_cast<uint32_t>(s);
    for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ull;
  }
  return h;
}

std::vector<float> RenderFixedChain() {
  host::log::SetLevel(host::log::Level::Warn);
  TempDir dir;
  RondixAudioEngine engine({}, EngineOptions{2});
  engine.SetBPM(120);
  // Seven loops of a bar (four seconds), one per group: partials, a decaying click on each beat and a little noise.
  std::vector<float> noise = Noise(192000, 0.05f, 11);
  for (int g = 0; g < 7; ++g) {
    auto path = dir / fmt::format("l{}.wav", g);
    const double hz = 55.0 * (g + 2);
    WriteWav(path, 192000, 48000, 2, [&](int64_t i, int c) {
      double click = std::exp(-static_cast<double>(i % 24000) / 900.0) * 0.45;
      double v = 0.28 * std::sin(2 * std::numbers::pi * hz * i / 48000.0 + c) +
                 0.1 * std::sin(2 * std::numbers::pi * hz * 3.01 * i / 48000.0) + click * ((g + c) % 2 ? 1 : -1) +
                 noise[2 * static_cast<size_t>(i) + c];
      return OnGrid(v);
    });
    engine.LoadLoop(g, path, g);
  }
  engine.WaitForLoads();
  constexpr std::array<uint8_t, 6> Sets = {0b1111, 0b1110, 0b1101, 0b1011, 0b0111, 0b0101};
  for (int e = 0; e < EffectCount; ++e) {
    engine.ActivateEffect(true, static_cast<Effect>(e));
    engine.SetEffectXY(static_cast<Effect>(e), 0.3f, 0.7f);
    for (int g = 0; g < 6; ++g) engine.SendGroupToEffect((Sets[g] >> e) & 1, g, static_cast<Effect>(e));
  }
  for (int g = 0; g < 7; ++g) engine.StartLoop(g, 0);
  engine.StartSequencer();

  std::vector<float> out;
  constexpr std::array<int, 6> Blocks = {256, 100, 37, 256, 1, 199};
  const int64_t total = 5 * 48000;
  for (int b = 0; static_cast<int64_t>(out.size() / 2) < total; ++b) {
    const int64_t at = static_cast<int64_t>(out.size() / 2);
    // Knob moves, a division change, a switch off and on, a group moved to another set, at fixed frames.
    if (b == 300) engine.SetEffectXY(Effect::Filter, 0.8f, 0.2f), engine.SetEffectXY(Effect::Flanger, 0.9f, 0.1f);
    if (b == 500) engine.SetEffectXY(Effect::Reverb, 0.9f, 0.5f), engine.SetEffectXY(Effect::Delay, 0.95f, 0.4f);
    if (b == 700) engine.ActivateEffect(false, Effect::Reverb);
    if (b == 900) engine.ActivateEffect(true, Effect::Reverb), engine.SendGroupToEffect(true, 6, Effect::Delay);
    if (b == 1000) engine.SetEffectXY(Effect::Filter, 0.1f, 0.9f);
    const int n = static_cast<int>(std::min<int64_t>(Blocks[b % Blocks.size()], total - at));
    out.resize(out.size() + 2 * static_cast<size_t>(n));
    engine.Render(out.data() + 2 * at, n);
  }
  engine.DeliverReports();
  return out;
}

TEST(MixerOutputTest, TheFixedChainSoundsAsThePlainCodeRenderedIt) {
  const std::vector<float> out = RenderFixedChain();
  // The fixture reaches every stage: sound throughout, and peaks the limiter had to hold at its ceiling.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_EQ(peak, Limiter::Ceiling);
  for (size_t at = 0; at < out.size(); at += 2 * 12000) {
    double sum = 0;
    for (size_t i = at; i < at + 2 * 12000; ++i) sum += out[i] * out[i];
    EXPECT_GT(sum / (2 * 12000), 1e-4) << "quiet in the quarter second from frame " << at / 2;
  }
  EXPECT_EQ(fmt::format("{:016x}", Fnv1a(out)), "6162db45b1dc3d38");
}

}  // namespace
}  // namespace host::sound
