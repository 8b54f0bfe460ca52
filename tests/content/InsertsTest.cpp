// An instrument's own inserts as the renderer applies them to a held chord: each does what it says, and the
// loop still passes every check a shipped sample must.
#include "tools/content-builder/Builder.h"
#include "tools/content-builder/Checks.h"
#include "tools/content-builder/Renderer.h"
#include "tools/content-builder/Score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace rondix::content {
namespace {

// Two bars of a held chord on one GM program, with `inserts` on its instrument line.
Pack HeldChord(const std::string& inserts, int program = 0, int octave = 3) {
  return ParseScore("jingles held\nbpm 100\nkey C major\nchords C:4 F:4\ninst keys gm " + std::to_string(program) +
                        " oct " + std::to_string(octave) + " rev 20 " + inserts +
                        "\ngroup pad\nloop \"Held\"\n  keys C - - - - - - -\n  gate 1\n",
                    "held.score");
}

struct Rendered {
  Audio audio;
  SampleCheck check;
};

Rendered Render(Renderer& renderer, const std::string& inserts, int program = 0, int octave = 3) {
  Pack pack = HeldChord(inserts, program, octave);
  const Part& part = pack.groups[0].parts[0];
  Audio audio = renderer.Render(pack, part, Role::Pad);
  SampleCheck check = CheckSample(pack, part, Role::Pad, audio, renderer.WrappedTail());
  return {std::move(audio), std::move(check)};
}

// Level of the side (left minus right) against the mid, in dB.
double SideOverMid(const Audio& a) {
  double mid = 0, side = 0;
  for (long i = 0; i < a.Frames(); ++i) {
    mid += std::pow(a.left[i] + a.right[i], 2);
    side += std::pow(a.left[i] - a.right[i], 2);
  }
  return 10 * std::log10(side / mid);
}

constexpr int kFlute = 73;

TEST(Inserts, EachShapesTheSoundAndTheLoopStillPassesItsChecks) {
  Renderer renderer(kSoundFont);
  const Rendered plain = Render(renderer, "");
  const Bands before = BandLevels(plain.audio);
  struct Case {
    std::string inserts;
    std::function<void(const Rendered&)> expect;
    int program = 0, octave = 3;
  } cases[] = {
      // A piano chord from C3 has its root at 131 Hz and its lower partials' weight under 150 Hz.
      {"hp 300",
       [&](const Rendered& r) {
         Bands b = BandLevels(r.audio);
         EXPECT_GT((before.low - before.mid) - (b.low - b.mid), 6);
       }},
      {"lp 1000",
       [&](const Rendered& r) {
         Bands b = BandLevels(r.audio);
         EXPECT_GT((before.high - before.mid) - (b.high - b.mid), 10);
       }},
      // The clipper's harmonics lift the top of a held flute, nearly a sine, against its body.
      {"drive 1",
       [&](const Rendered& r) {
         Bands flute = BandLevels(Render(renderer, "", kFlute, 5).audio), b = BandLevels(r.audio);
         EXPECT_GT((b.high - b.mid) - (flute.high - flute.mid), 3);
       },
       kFlute, 5},
      // Wider on headphones, while what a mono speaker plays keeps its loudness against the stereo.
      {"width 1",
       [&](const Rendered& r) {
         EXPECT_GT(SideOverMid(r.audio), SideOverMid(plain.audio) + 6);
         EXPECT_LT(r.check.monoFold, plain.check.monoFold + 1.5);
         // The mono sum is the unwidened one's up to its level and limiting: no comb, no cancelled band.
         double both = 0, wide = 0, narrow = 0;
         for (long i = 0; i < r.audio.Frames(); ++i) {
           double a = r.audio.left[i] + r.audio.right[i], b = plain.audio.left[i] + plain.audio.right[i];
           both += a * b, wide += a * a, narrow += b * b;
         }
         EXPECT_GT(both / std::sqrt(wide * narrow), 0.995);
       }},
      // The drift moves the waveform, and repeats on every pass so the seam stays whole.
      {"wow 20",
       [&](const Rendered& r) {
         double moved = 0, energy = 0;
         for (long i = 0; i < r.audio.Frames(); ++i) {
           moved += std::pow(r.audio.left[i] - plain.audio.left[i], 2);
           energy += std::pow(plain.audio.left[i], 2);
         }
         EXPECT_GT(moved / energy, 0.01);
       }},
      // The hiss is what is left once the plain chord is taken out at its best level, near 30 dB under it.
      {"hiss 30",
       [&](const Rendered& r) {
         double cross = 0, energy = 0;
         for (long i = 0; i < r.audio.Frames(); ++i)
           cross += double(r.audio.left[i]) * plain.audio.left[i],
               energy += double(plain.audio.left[i]) * plain.audio.left[i];
         const double scale = cross / energy;
         double rest = 0;
         for (long i = 0; i < r.audio.Frames(); ++i) rest += std::pow(r.audio.left[i] - scale * plain.audio.left[i], 2);
         EXPECT_NEAR(10 * std::log10(rest / (scale * scale * energy)), -30, 4);
       }},
  };
  ASSERT_TRUE(plain.check.misses.empty());
  for (auto& c : cases) {
    SCOPED_TRACE(c.inserts);
    Rendered r = Render(renderer, c.inserts, c.program, c.octave);
    ASSERT_EQ(r.audio.Frames(), plain.audio.Frames());
    EXPECT_TRUE(r.check.misses.empty()) << r.check.misses.front();
    c.expect(r);
  }
}

TEST(Inserts, AnInsertOutOfItsRangeStopsTheBuildAtItsLine) {
  for (const char* bad : {"hp 5", "lp 90000", "drive 2", "width -0.1", "wow 100", "hiss 5", "drive x"}) {
    SCOPED_TRACE(bad);
    try {
      HeldChord(bad);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("held.score:5:", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace rondix::content
