// A drum line's written dynamics as they come out of the renderer, on kits that answer velocity in different
// ways: some play every hit of a hat at one level, others follow the square of the velocity.
#include "tools/content-builder/Builder.h"
#include "tools/content-builder/Checks.h"
#include "tools/content-builder/Renderer.h"
#include "tools/content-builder/Score.h"
#include "tools/content-builder/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rondix::content {
namespace {

// One bar of closed hat, accents against ghost notes, played once as written and well under the level where
// the renderer would limit its peaks.
Pack HatBar(int kit) {
  return ParseScore("jingles hats\nbpm 100\nkey C major\nchords C:8\ninst hat drum 42 kit " + std::to_string(kit) +
                        "\ngroup shots\nshot \"Hats\"\n  hat x.g.x.g.x.g.x.g.\n  gain -15\n",
                    "hats.score");
}

TEST(DrumLevels, AGhostNoteSitsUnderTheBeatOnEveryKit) {
  Renderer renderer(kSoundFont);
  // x and g are written at 100 and 52: the level follows in proportion, 5.7 dB apart.
  const double written = 20 * std::log10(100.0 / 52.0);
  for (int kit : {0, 25, 32}) {
    SCOPED_TRACE(kit);
    Pack pack = HatBar(kit);
    const Part& part = pack.groups[0].parts[0];
    Audio audio = renderer.Render(pack, part, Role::Shots);
    std::vector<long> onsets;
    for (const Note& n : Sequence(pack, part, false)) onsets.push_back(std::lround(n.beat * 60.0 * kSampleRate / 100));
    EXPECT_NEAR(HitSpreadDb(audio, onsets), written, 1.5);
  }
}

}  // namespace
}  // namespace rondix::content
