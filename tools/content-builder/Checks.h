#pragma once
// What every rendered sample must meet before a pack ships, measured rather than heard: loudness against its
// role, true peak, the loss when folded to mono, the seam where a loop wraps, how cleanly a loop starts from
// silence, and whether every sustained note agrees with every chord it sounds over.
#include "tools/content-builder/Audio.h"
#include "tools/content-builder/Score.h"

#include <optional>
#include <string>
#include <vector>

namespace rondix::content {

// The bounds, each stated once.
constexpr double kLoudnessTolerance = 1.0;  // LU either side of the role's level
constexpr double kTruePeakCeiling = -1.0;   // dBTP
constexpr double kMonoFoldLimit = 3.0;      // dB lost from stereo to mono
constexpr double kSeamLimit = 3.0;          // the wrap's step against the loop's 99.9th-percentile step
constexpr double kCleanStartCeiling = -30;  // dBFS: what rings round from a loop's end into its first pass
constexpr double kAttackLimit = 0.03;       // s from onset to near its peak: a stab or hit strikes, not swells
// A phone's speaker plays almost nothing under 200 Hz, and plays mono: a bass whose loudness falls by more
// than this there is heard as a gap in the mix.
constexpr double kSmallSpeakerCutoff = 200;  // Hz
constexpr double kSmallSpeakerLimit = 12;    // dB lost, bass and sub one-shots only

struct SampleCheck {
  std::string name;
  Role role = Role::Beat;
  double loudness = 0, target = 0;  // LUFS; a one-shot's loudest 400 ms
  double truePeak = 0;              // dBTP
  double monoFold = 0;              // dB lost folded to mono
  double seam = 0;                  // ratio, loops only
  double wrappedTail = -200;        // dBFS, loops only
  double attack = 0;                // seconds, one-shots only
  double smallSpeaker = 0;          // dB lost folded to mono and high-passed; bounded for bass only
  bool carries = false;             // whether the small-speaker bound applies
  int sustained = 0, clashing = 0;  // sustained notes, and those that rub against a chord under them
  std::string clash;                // the first of those, for the message
  std::vector<std::string> misses;  // why it fails, empty when it passes
};

// Peak of the signal between its samples too, from 4x oversampling; a loop is read round its seam.
double TruePeakDb(const Audio& audio, bool cyclic);
// Loudness lost when both channels are replaced by their mean.
double MonoFoldDb(const Audio& audio, bool cyclic);
// The jump from the last frame to the first against the loop's own 99.9th-percentile step between frames.
double SeamRatio(const Audio& audio);
// Bass loops and one-shots played on a sub: the sounds the small-speaker bound holds.
bool CarriesTheBass(const Pack& pack, const Part& part, Role role);
// Loudness lost when the mono fold is also high-passed at `kSmallSpeakerCutoff` (fourth order), as a phone's
// speaker plays it.
double SmallSpeakerLossDb(const Audio& audio, bool cyclic);
// Level in dB between the softest and the loudest of the hits starting at `onsets` (frames, ascending), each
// taken as its peak until the next hit or 50 ms; a loop's last hit runs on round the wrap.
double HitSpreadDb(const Audio& audio, const std::vector<long>& onsets);
// The hat line of the pack's beat and percussion loops that plays the most hits, as a part of its own.
struct HatLine {
  Part part;
  Role role;
};
std::optional<HatLine> HatLoop(const Pack& pack);
// Seconds from the first sound (40 dB under the loudest 5 ms) to the first 5 ms within 3 dB of it: how long a
// one-shot takes to land.
double AttackSeconds(const Audio& audio);
// A one-shot whose name says it strikes ("Stab", "Hit") must land at once.
bool StrikesAtOnce(const std::string& name);
// Whether a note rubs against a chord of the key: a semitone above one of its three tones, or a semitone below
// one under middle C.
constexpr int kColourFloor = 60;
bool Clashes(const Key& key, const Chord& chord, int midi);

// `wrappedTail` is the peak of what the renderer folded from past the loop's end into its start.
SampleCheck CheckSample(const Pack& pack, const Part& part, Role role, const Audio& audio, float wrappedTail);

// Mono level, dB RMS, of a loop's lows, mids and highs, split at these frequencies: where a mix is muddy,
// thin or dull.
constexpr double kLowBandTop = 150;       // Hz
constexpr double kHighBandBottom = 4000;  // Hz
struct Bands {
  double low, mid, high;
};
Bands BandLevels(const Audio& loop);

// One line per pack: the loudness of six loops together, the worst peak, fold, seam and start, the share of sustained
// notes in agreement with their chords, the worst bass on a small speaker, the spread of its hat loop's hits and
// the band levels of the first six loops together.
std::string PackTableHeader();
std::string PackTableRow(const Pack& pack, const std::vector<SampleCheck>& checks, const std::vector<Audio>& samples,
                         double hatSpread);

}  // namespace rondix::content
