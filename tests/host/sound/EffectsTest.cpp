// Each effect's mark on the spectrum or on the echo times, tails that ring out, untouched groups, and a mix
// that stays finite and under full scale whatever the settings.
#include "host/sound/EffectRack.h"
#include "host/sound/Tempo.h"
#include "host/sound/effects/Limiter.h"
#include "tests/host/sound/SoundTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace host::sound {
namespace {
using namespace rondix::test::sound;

const Tempo At123{123};

// Runs `input` through a rack where group 0 is sent to `effect` (group 1 to nothing), block by block.
std::vector<float> ThroughRack(EffectRack& rack, const std::vector<float>& group0,
                               const std::vector<float>* group1 = nullptr,
                               const std::function<void(int64_t)>& each = {}) {
  std::vector<float> out(group0.size(), 0.0f);
  int64_t frames = static_cast<int64_t>(group0.size() / 2);
  for (int64_t at = 0; at < frames; at += 256) {
    if (each) each(at);
    int n = static_cast<int>(std::min<int64_t>(256, frames - at));
    const float* groups[12] = {group0.data() + 2 * at, group1 ? group1->data() + 2 * at : nullptr};
    rack.Process(groups, out.data() + 2 * at, n, At123);
  }
  return out;
}

double Band(const std::vector<float>& v, double hz, int64_t from = 24000) {
  return Goertzel(v.data() + 2 * from, static_cast<int64_t>(v.size() / 2) - from, 0, hz);
}

TEST(EffectsTest, FilterSweepsFromLowPassThroughNeutralToHighPass) {
  auto noise = Noise(48000, 0.3f);
  for (float x : {0.1f, 0.5f, 0.9f}) {
    EffectRack rack(12);
    rack.SetActive(Effect::Filter, true);
    rack.SetSent(0, Effect::Filter, true);
    rack.SetXY(Effect::Filter, x, 0.2f);
    auto out = ThroughRack(rack, noise);
    double low = Db(Band(out, 150) / Band(noise, 150)), high = Db(Band(out, 9000) / Band(noise, 9000));
    SCOPED_TRACE(x);
    if (x < 0.5f) {
      EXPECT_LT(high, -20);
      EXPECT_GT(low, -3);
    }
    if (x > 0.5f) {
      EXPECT_LT(low, -20);
      EXPECT_GT(high, -3);
    }
    if (x == 0.5f) {
      float worst = 0;
      for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - noise[i]));
      EXPECT_LT(worst, 1e-6f) << "the centre is neutral";
    }
  }
}

TEST(EffectsTest, ResonanceRaisesThePeakAtTheCutoff) {
  auto noise = Noise(48000, 0.1f);
  double peak[2];
  for (int i = 0; i < 2; ++i) {
    EffectRack rack(12);
    rack.SetActive(Effect::Filter, true);
    rack.SetSent(0, Effect::Filter, true);
    rack.SetXY(Effect::Filter, 0.25f, i == 0 ? 0.0f : 1.0f);
    bool hp;
    double cutoff = Filter::CutoffFor(0.25f, hp);
    peak[i] = Band(ThroughRack(rack, noise), cutoff);
  }
  EXPECT_GT(Db(peak[1] / peak[0]), 12);
}

TEST(EffectsTest, DelayEchoesOnTheBeatDivisionAndRingsOutWhenSwitchedOff) {
  for (float x : {0.3f, 0.99f}) {
    EffectRack rack(12);
    rack.SetActive(Effect::Delay, true);
    rack.SetSent(0, Effect::Delay, true);
    rack.SetXY(Effect::Delay, x, 0.6f);
    std::vector<float> click(2 * 96000, 0.0f);
    click[2 * 1000] = click[2 * 1000 + 1] = 0.8f;
    // Switched off right after the click: the echoes still come, on time.
    auto out = ThroughRack(rack, click, nullptr, [&](int64_t at) {
      if (at == 2048) rack.SetActive(Effect::Delay, false);
    });
    const int d = Delay::DelayFrames(x, At123);
    SCOPED_TRACE(d);
    EXPECT_EQ(d, x > 0.9f ? At123.BeatFrame(1) : At123.BeatFrame(1) / 3);
    EXPECT_GT(out[2 * (1000 + d)], 0.2f);
    EXPECT_GT(out[2 * (1000 + 2 * d)], 0.05f) << "feedback repeats it";
    EXPECT_LT(std::fabs(out[2 * (1000 + d - 1)]), 1e-6f);
  }
}

TEST(EffectsTest, ReverbIsDenseStereoAndDecaysWithSize) {
  double tails[2];
  for (int i = 0; i < 2; ++i) {
    EffectRack rack(12);
    rack.SetActive(Effect::Reverb, true);
    rack.SetSent(0, Effect::Reverb, true);
    rack.SetXY(Effect::Reverb, i == 0 ? 0.2f : 0.8f, 1.0f);
    std::vector<float> click(2 * 96000, 0.0f);
    click[2000] = click[2001] = 0.9f;
    auto out = ThroughRack(rack, click);
    double energy = 0, cross = 0, l2 = 0, r2 = 0;
    int dense = 0;
    for (int f = 25000; f < 49000; ++f) energy += out[2 * f] * out[2 * f];
    for (int f = 5800; f < 15400; ++f) {
      cross += out[2 * f] * out[2 * f + 1], l2 += out[2 * f] * out[2 * f], r2 += out[2 * f + 1] * out[2 * f + 1];
      dense += std::fabs(out[2 * f]) > 1e-5f;
    }
    tails[i] = energy;
    EXPECT_LT(std::fabs(cross) / std::sqrt(l2 * r2), 0.3) << "the two sides are decorrelated";
    EXPECT_GT(dense, 9000) << "no gaps between reflections";
  }
  EXPECT_GT(Db(tails[1] / tails[0]), 10) << "a larger room rings longer";
}

TEST(EffectsTest, FlangerCutsMovingNotches) {
  EffectRack rack(12);
  rack.SetActive(Effect::Flanger, true);
  rack.SetSent(0, Effect::Flanger, true);
  rack.SetXY(Effect::Flanger, 0.0f, 0.5f);
  auto noise = Noise(16384, 0.2f);
  auto out = ThroughRack(rack, noise);
  double deepest = 0, highest = -100;
  for (double hz = 200; hz < 12000; hz *= 1.03) {
    double gain = Db(Goertzel(out.data() + 8192, 4096, 0, hz) / Goertzel(noise.data() + 8192, 4096, 0, hz));
    deepest = std::min(deepest, gain), highest = std::max(highest, gain);
  }
  EXPECT_LT(deepest, -12);
  EXPECT_GT(highest - deepest, 15);
}

TEST(EffectsTest, UnsentGroupsStayUntouchedAndSwitchesDoNotClick) {
  EffectRack rack(12);
  rack.SetSent(0, Effect::Filter, true);
  rack.SetSent(0, Effect::Reverb, true);
  rack.SetXY(Effect::Filter, 0.15f, 0.5f);
  std::vector<float> sine(2 * 48000), silence(2 * 48000, 0.0f);
  for (int64_t i = 0; i < 48000; ++i) sine[2 * i] = sine[2 * i + 1] = Sine(220, i, 48000, 0.3);
  // Group 1 carries the sine dry; group 0 is silent but sent; switches flip every few blocks.
  auto out = ThroughRack(rack, silence, &sine, [&](int64_t at) {
    if (at % 2560 == 0)
      rack.SetActive(Effect::Filter, (at / 2560) % 2 == 0), rack.SetActive(Effect::Reverb, (at / 2560) % 3 == 0);
  });
  EXPECT_EQ(out, sine);
  // The same sine through group 0 while its effects switch: no step larger than the sine's own.
  auto switched = ThroughRack(rack, sine, nullptr, [&](int64_t at) {
    if (at % 2560 == 0)
      rack.SetActive(Effect::Filter, (at / 2560) % 2 == 0), rack.SetActive(Effect::Flanger, (at / 2560) % 3 == 0);
  });
  float step = 0;
  for (size_t i = 2; i < switched.size(); i += 2) step = std::max(step, std::fabs(switched[i] - switched[i - 2]));
  EXPECT_LT(step, 0.02f) << "a 220 Hz sine of 0.3 moves 0.0086 a frame";
}

TEST(EffectsTest, ANewTouchIsHeardInItsFirstBlock) {
  // A touch deep in the low-pass, lifted, then a new touch high in the high-pass while the chain still runs:
  // the block after the new touch already sounds as the new place does, not as the last one did.
  auto power = [](const std::vector<float>& v, int64_t from, int64_t frames) {
    double sum = 0;
    for (int64_t i = from; i < from + frames; ++i) sum += double(v[2 * i]) * v[2 * i];
    return sum / static_cast<double>(frames);
  };
  const auto noise = Noise(256 * 40, 0.3f);
  const int64_t touch = 256 * 24;
  EffectRack rack(12);
  rack.SetSent(0, Effect::Filter, true);
  auto out = ThroughRack(rack, noise, nullptr, [&](int64_t at) {
    if (at == 0) rack.SetXY(Effect::Filter, 0.05f, 0.2f), rack.SetActive(Effect::Filter, true);
    if (at == 256 * 20) rack.SetActive(Effect::Filter, false);
    if (at == touch) rack.SetXY(Effect::Filter, 0.95f, 0.2f), rack.SetActive(Effect::Filter, true);
  });
  const double before = power(out, 256 * 16, 1024), settled = power(out, touch + 256 * 8, 2048);
  ASSERT_LT(Db(before / settled), -15) << "the two places sound far apart";
  // Within a few milliseconds of the first block the new place holds; the old one would keep it dark.
  EXPECT_NEAR(Db(power(out, touch + 96, 160) / settled), 0, 2);
}

TEST(EffectsTest, NoSettingRunsAwayOrLeavesFullScale) {
  EffectRack rack(12);
  Limiter limiter;
  for (int g = 0; g < 12; ++g)
    for (int e = 0; e < EffectCount; ++e) rack.SetSent(g, static_cast<Effect>(e), true);
  for (int e = 0; e < EffectCount; ++e) rack.SetActive(static_cast<Effect>(e), true);
  auto loud = Noise(48000 * 4, 1.0f, 3);
  for (size_t i = 96000; i < loud.size(); ++i) loud[i] = 0;  // then silence, for the tails
  std::vector<float> out(loud.size(), 0.0f);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> any(-0.5f, 1.5f);
  const float* groups[12];
  float peak = 0;
  double lastSecond = 0;
  for (int64_t at = 0; at < 48000 * 4; at += 256) {
    if (at % 4096 == 0)
      for (int e = 0; e < EffectCount; ++e)
        rack.SetXY(static_cast<Effect>(e), at < 96000 ? any(rng) : 1.0f, at < 96000 ? any(rng) : 1.0f);
    for (auto& g : groups) g = loud.data() + 2 * at;
    float* o = out.data() + 2 * at;
    rack.Process(groups, o, 256, At123);
    limiter.Process(o, 256);
    for (int i = 0; i < 512; ++i) {
      ASSERT_TRUE(std::isfinite(o[i]));
      peak = std::max(peak, std::fabs(o[i]));
      if (at >= 48000 * 3) lastSecond += o[i] * o[i];
    }
  }
  EXPECT_LE(peak, Limiter::Ceiling);
  EXPECT_LT(lastSecond / 96000, 0.05) << "maximum feedback still decays";
}

// A bed with a kick on every beat at 120 bpm, its kicks `over` dB above the limiter's ceiling.
std::vector<float> KickOverBed(double over, int64_t frames) {
  std::vector<float> v(static_cast<size_t>(frames) * 2);
  const double bed = 0.3, kick = Limiter::Ceiling * std::pow(10.0, over / 20) - bed;
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i % 24000) / 48000;
    const double x = bed * std::sin(2 * std::numbers::pi * 220 * static_cast<double>(i) / 48000) +
                     kick * std::exp(-t / 0.05) * std::sin(2 * std::numbers::pi * 55 * t);
    v[2 * i] = v[2 * i + 1] = static_cast<float>(x);
  }
  return v;
}

TEST(LimiterTest, PassesEverythingUnderItsKneeUntouched) {
  Limiter limiter;
  auto loop = KickOverBed(-Limiter::KneeDb / 2 - 0.1, 48000 * 2);
  auto out = loop;
  limiter.Process(out.data(), 48000 * 2);
  EXPECT_EQ(out, loop);
}

TEST(LimiterTest, SilenceRecoversTheGainAsAQuietSignalDoesAndStaysSilent) {
  // After a peak over the ceiling, a second of silence and a second of a signal far under the knee ask for the
  // same thing: no reduction. The gain comes back by the same steps, and the silence, signs and all, is kept.
  auto peak = KickOverBed(6, 4800);
  std::vector<float> silence(2 * 48000, 0.0f), quiet(2 * 48000, 1e-4f);
  for (size_t i = 1; i < silence.size(); i += 4) silence[i] = -0.0f;
  Limiter hushed, murmured;
  for (auto* limiter : {&hushed, &murmured}) {
    auto io = peak;
    limiter->Process(io.data(), 4800);
  }
  ASSERT_LT(hushed.Gain(), 0.7f);
  auto out = silence;
  for (int f = 0; f < 48000; f += 240) {
    hushed.Process(out.data() + 2 * f, 240);
    murmured.Process(quiet.data() + 2 * f, 240);
  }
  EXPECT_EQ(hushed.Gain(), murmured.Gain());
  EXPECT_GT(hushed.Gain(), 0.75f) << "it recovered";
  EXPECT_EQ(0, std::memcmp(out.data(), silence.data(), sizeof(float) * out.size()));
}

TEST(LimiterTest, HoldsTheGainSteadyUnderKicksOnEveryBeat) {
  // The swing of the gain from one beat to the next is what is heard as pumping; over a couple of dB it is
  // plain. Each case: how far the kicks go over the ceiling, and the most the gain may swing once settled. A
  // gain that springs back between kicks swings by nearly all of what they go over.
  struct Case {
    double over, swing;
  } cases[] = {{1, 0.5}, {3, 1.0}, {6, 2.6}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.over);
    Limiter limiter;
    auto io = KickOverBed(c.over, 48000 * 8);
    float lowest = 1, highest = 0, peak = 0;
    for (int64_t f = 0; f < 48000 * 8; ++f) {
      limiter.Process(io.data() + 2 * f, 1);
      peak = std::max(peak, std::fabs(io[2 * f]));
      if (f >= 48000 * 4) lowest = std::min(lowest, limiter.Gain()), highest = std::max(highest, limiter.Gain());
    }
    EXPECT_LE(peak, Limiter::Ceiling);
    EXPECT_LT(20 * std::log10(highest / lowest), c.swing);
  }
}

}  // namespace
}  // namespace host::sound
