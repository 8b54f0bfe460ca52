// The sound checks on small signals whose answer is known: a peak between samples, channels in opposite
// phase, a loop cut off mid-wave, and notes against the chords of a key.
#include "tools/content-builder/Checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rondix::content {
namespace {

constexpr double kPi = 3.14159265358979;

// A sine of a whole number of periods over the loop, with a phase and a level on each side.
Audio Sine(long frames, double periods, double phase, float left, float right) {
  Audio a(frames);
  for (long i = 0; i < frames; ++i) {
    double v = std::sin(2 * kPi * periods * double(i) / double(frames) + phase);
    a.left[i] = float(v) * left, a.right[i] = float(v) * right;
  }
  return a;
}

TEST(SoundChecks, TruePeakSeesBetweenTheSamples) {
  // A quarter of the sample rate, 45 degrees off: every sample sits at 0.707 of the wave's crest.
  Audio a = Sine(48000, 12000, kPi / 4, 0.5f, 0.5f);
  EXPECT_NEAR(20 * std::log10(a.Peak()), -9.0, 0.05);
  EXPECT_NEAR(TruePeakDb(a, true), -6.0, 0.3);
}

TEST(SoundChecks, MonoFoldLossFollowsTheCorrelation) {
  struct Case {
    float right;
    double loss;
  } cases[] = {{1.0f, 0.0}, {0.0f, 3.0}, {-0.5f, 10.0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.right);
    EXPECT_NEAR(MonoFoldDb(Sine(96000, 200, 0, 0.3f, 0.3f * c.right), true), c.loss, 0.3);
  }
  EXPECT_TRUE(std::isinf(MonoFoldDb(Sine(96000, 200, 0, 0.3f, -0.3f), true))) << "opposite phase cancels";
}

TEST(SoundChecks, SeamIsTheWrapAgainstTheLoopsOwnSteps) {
  EXPECT_LT(SeamRatio(Sine(48000, 100, 0, 0.3f, 0.3f)), 1.1);
  // Half a period more: the wave stops at its crest and starts again from zero.
  EXPECT_GT(SeamRatio(Sine(48000, 100.25, 0, 0.3f, 0.3f)), kSeamLimit * 10);
}

TEST(SoundChecks, SmallSpeakerLossIsTheHighPassedMonoAgainstTheFullSound) {
  // A fourth-order Butterworth at 200 Hz passes a tone at f with 10 log(1 + (200 / f)^8) dB lost; a channel
  // in opposite phase is lost in the fold before the filter.
  struct Case {
    double hz;
    float right;
    double loss;
  } cases[] = {{100, 1, 24.1}, {200, 1, 3.0}, {800, 1, 0.0}, {800, 0, 3.0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_NEAR(SmallSpeakerLossDb(Sine(96000, c.hz * 2, 0, 0.3f, 0.3f * c.right), true), c.loss, 0.3);
  }
  // A bass with its third and fifth harmonics at a tenth of its level carries far better than the bare tone.
  Audio bass = Sine(96000, 110, 0, 0.3f, 0.3f), third = Sine(96000, 330, 0, 0.03f, 0.03f);
  Audio fifth = Sine(96000, 550, 0, 0.03f, 0.03f);
  double bare = SmallSpeakerLossDb(bass, true);
  bass.Mix(third, 0), bass.Mix(fifth, 0);
  EXPECT_LT(SmallSpeakerLossDb(bass, true), bare - 10);
}

TEST(SoundChecks, HitSpreadIsTheSoftestAgainstTheLoudestHit) {
  // Four clicks a quarter of the loop apart at 0, -2, -6 and -3 dB; the spread is 6 dB whatever rings between.
  Audio a(48000);
  const float levels[] = {0.5f, 0.397f, 0.25f, 0.354f};
  std::vector<long> onsets;
  for (int h = 0; h < 4; ++h) {
    long at = h * 12000 + 100;
    onsets.push_back(at);
    for (long i = 0; i < 2400; ++i)
      a.left[at + i] = a.right[at + i] = levels[h] * float(std::exp(-i / 240.0) * std::sin(0.7 * double(i) + 1));
  }
  EXPECT_NEAR(HitSpreadDb(a, onsets), 6.0, 0.1);
  EXPECT_EQ(HitSpreadDb(a, {onsets[0]}), 0) << "one hit has no spread";
}

TEST(SoundChecks, AttackIsTheTimeFromOnsetToNearThePeak) {
  // A 100 Hz tone after 10 ms of silence, rising linearly over the given time and then decaying.
  auto shot = [](double rise) {
    Audio a(48000);
    for (long i = 480; i < a.Frames(); ++i) {
      double t = (i - 480) / 48000.0;
      double env = t < rise ? t / rise : std::exp(-(t - rise) / 0.2);
      a.left[i] = a.right[i] = float(0.5 * env * std::sin(2 * kPi * 100 * t));
    }
    return a;
  };
  struct Case {
    double rise, attack;
  } cases[] = {{0.002, 0.0015}, {0.015, 0.0105}, {0.2, 0.14}};
  for (auto& c : cases) EXPECT_NEAR(AttackSeconds(shot(c.rise)), c.attack, 0.003) << "rise " << c.rise;
  EXPECT_TRUE(StrikesAtOnce("Brass Stab"));
  EXPECT_TRUE(StrikesAtOnce("Bell Hit"));
  EXPECT_FALSE(StrikesAtOnce("Crash"));
  EXPECT_FALSE(StrikesAtOnce("Hitchhike"));
}

TEST(SoundChecks, NotesRubASemitoneAboveAChordToneOrBelowOneInTheBass) {
  Key key;
  key.tonic = 7;  // G major
  key.scale = {0, 2, 4, 5, 7, 9, 11};
  Chord tonic;     // G B D
  Chord dominant;  // D F# A
  dominant.degree = 4;
  struct Case {
    const Chord& chord;
    int midi;
    bool clashes;
  } cases[] = {
      {tonic, 67, false},     // G
      {tonic, 69, false},     // A, a ninth
      {tonic, 68, true},      // A flat on G
      {tonic, 72, true},      // C on B
      {tonic, 78, false},     // F sharp high: a major seventh
      {tonic, 42, true},      // F sharp under G in the bass
      {dominant, 72, false},  // C over D F# A: a seventh
      {dominant, 67, true},   // G on F#
      {dominant, 68, false},  // G sharp under A, up high: a raised eleventh
      {dominant, 56, true},   // the same down in the bass
  };
  for (auto& c : cases)
    EXPECT_EQ(Clashes(key, c.chord, c.midi), c.clashes) << c.midi << " over degree " << c.chord.degree;
}

}  // namespace
}  // namespace rondix::content
