#include "tools/content-builder/Checks.h"

#include "tools/content-builder/Loudness.h"
#include "tools/content-builder/Preview.h"
#include "tools/content-builder/Renderer.h"
#include "tools/content-builder/Sequencer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace rondix::content {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kTaps = 16;             // per phase of the interpolator
constexpr int kHalfTaps = kTaps / 2;  // as many taps before the point as after it
constexpr double kSustained = 0.5;    // beats: a note held this long is heard against the harmony
constexpr double kEdge = 0.125;       // beats of a note's start and end that may lean over a chord change

double Db(double gain) { return gain > 0 ? 20 * std::log10(gain) : -200; }

// The three phases between samples of a 4x interpolator: Hann-windowed sinc.
std::array<std::array<double, kTaps>, 3> Phases() {
  std::array<std::array<double, kTaps>, 3> h{};
  for (int p = 1; p <= 3; ++p) {
    double t = p / 4.0;
    for (int k = 0; k < kTaps; ++k) {
      double x = (k - kHalfTaps + 1) - t;  // taps from -7 to 8 around the point
      double sinc = std::abs(x) < 1e-12 ? 1 : std::sin(kPi * x) / (kPi * x);
      double window = 0.5 + 0.5 * std::cos(kPi * x / (kHalfTaps + 1));
      h[p - 1][k] = sinc * window;
    }
  }
  return h;
}

// Pitch classes of a chord's triad within the key.
std::array<int, 3> ChordTones(const Key& key, const Chord& chord) {
  std::array<int, 3> tones{};
  for (int i = 0; i < 3; ++i) tones[i] = (key.tonic + key.scale[(chord.degree + 2 * i) % 7]) % 12;
  return tones;
}

bool Tonal(const Instrument& in) {
  if (in.Percussive()) return false;
  return in.kind == InstrumentKind::Gm || in.synth == "sub808" || in.synth == "saw";
}

}  // namespace

double TruePeakDb(const Audio& audio, bool cyclic) {
  static const auto h = Phases();
  const long n = audio.Frames();
  double peak = 0;
  for (const auto* channel : {&audio.left, &audio.right}) {
    const std::vector<float>& x = *channel;
    auto at = [&](long i) -> double {
      if (cyclic) return x[((i % n) + n) % n];
      return i < 0 || i >= n ? 0.0 : x[i];
    };
    for (long i = 0; i < n; ++i) {
      peak = std::max(peak, std::abs(double(x[i])));
      for (auto& phase : h) {
        double y = 0;
        for (int k = 0; k < kTaps; ++k) y += phase[k] * at(i + k - kHalfTaps + 1);
        peak = std::max(peak, std::abs(y));
      }
    }
  }
  return Db(peak);
}

double MonoFoldDb(const Audio& audio, bool cyclic) {
  Audio mono(audio.Frames());
  for (long i = 0; i < audio.Frames(); ++i) mono.left[i] = mono.right[i] = 0.5f * (audio.left[i] + audio.right[i]);
  auto loudness = [&](const Audio& a) { return cyclic ? IntegratedLoudness(a, true) : MaxMomentaryLoudness(a); };
  double stereo = loudness(audio), folded = loudness(mono);
  if (!std::isfinite(stereo)) return 0;
  return std::isfinite(folded) ? stereo - folded : std::numeric_limits<double>::infinity();
}

bool CarriesTheBass(const Pack& pack, const Part& part, Role role) {
  if (role == Role::Bass) return true;
  return std::any_of(part.lines.begin(), part.lines.end(),
                     [&](const Line& l) { return pack.instruments.at(l.instrument).synth == "sub808"; });
}

namespace {
// A second-order Butterworth section; two of Q 0.541 and 1.307 make a fourth-order filter.
struct Section {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  Section(double cutoff, double q, bool high) {
    double w = 2 * kPi * cutoff / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    b0 = (high ? (1 + c) / 2 : (1 - c) / 2) / a0, b1 = (high ? -(1 + c) : 1 - c) / a0, b2 = b0;
    a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};
}  // namespace

double SmallSpeakerLossDb(const Audio& audio, bool cyclic) {
  Audio speaker(audio.Frames());
  Section first(kSmallSpeakerCutoff, 0.5412, true), second(kSmallSpeakerCutoff, 1.3066, true);
  // A loop is filtered round its cycle once before the kept pass, so its start hears the end before it.
  for (int pass = cyclic ? 0 : 1; pass < 2; ++pass)
    for (long i = 0; i < audio.Frames(); ++i) {
      float y = float(second.Run(first.Run(0.5 * (audio.left[i] + audio.right[i]))));
      if (pass == 1) speaker.left[i] = speaker.right[i] = y;
    }
  auto loudness = [&](const Audio& a) { return cyclic ? IntegratedLoudness(a, true) : MaxMomentaryLoudness(a); };
  double full = loudness(audio), small = loudness(speaker);
  if (!std::isfinite(full)) return 0;
  return std::isfinite(small) ? full - small : std::numeric_limits<double>::infinity();
}

Bands BandLevels(const Audio& loop) {
  // Fourth-order splits, each run round the cycle once before the measured pass.
  auto level = [&](double low, double high) {
    std::vector<Section> chain;
    for (double q : {0.5412, 1.3066}) {
      if (low > 0) chain.emplace_back(low, q, true);
      if (high > 0) chain.emplace_back(high, q, false);
    }
    double sum = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (long i = 0; i < loop.Frames(); ++i) {
        double y = 0.5 * (loop.left[i] + loop.right[i]);
        for (auto& s : chain) y = s.Run(y);
        if (pass == 1) sum += y * y;
      }
    return 10 * std::log10(std::max(sum / std::max(1L, loop.Frames()), 1e-20));
  };
  return {level(0, kLowBandTop), level(kLowBandTop, kHighBandBottom), level(kHighBandBottom, 0)};
}

double HitSpreadDb(const Audio& a, const std::vector<long>& onsets) {
  const long n = a.Frames(), longest = kSampleRate / 20;
  if (onsets.size() < 2 || n == 0) return 0;
  double softest = std::numeric_limits<double>::infinity(), loudest = 0;
  for (size_t h = 0; h < onsets.size(); ++h) {
    long from = onsets[h];
    long to = h + 1 < onsets.size() ? onsets[h + 1] : onsets[0] + n;
    to = std::min(to, from + longest);
    double peak = 0;
    for (long i = from; i < to; ++i) {
      long k = ((i % n) + n) % n;
      peak = std::max({peak, std::abs(double(a.left[k])), std::abs(double(a.right[k]))});
    }
    softest = std::min(softest, peak), loudest = std::max(loudest, peak);
  }
  return Db(loudest) - Db(softest);
}

static bool IsHat(const Instrument& in) {
  return in.kind == InstrumentKind::Drum && (in.program == 42 || in.program == 44 || in.program == 46);
}

std::optional<HatLine> HatLoop(const Pack& pack) {
  std::optional<HatLine> best;
  size_t most = 0;
  for (const Group& group : pack.groups) {
    if (group.role != Role::Beat && group.role != Role::Percussion) continue;
    for (const Part& part : group.parts)
      for (const Line& line : part.lines) {
        if (!IsHat(pack.instruments.at(line.instrument))) continue;
        Part hats = part;
        hats.lines = {line};
        // Alone, a hat line levelled to its loop's loudness would peak far over the role's ceiling and be
        // limited flat; well under it, as it sits in the loop, every hit keeps its own level.
        hats.gain -= 12;
        size_t hits = Sequence(pack, hats, true).size();
        if (hits > most) most = hits, best = HatLine{std::move(hats), group.role};
      }
  }
  return best;
}

double SeamRatio(const Audio& a) {
  const long n = a.Frames();
  if (n < 3) return 0;
  std::vector<float> steps;
  steps.reserve(n);
  for (long i = 1; i < n; ++i)
    steps.push_back(std::max(std::abs(a.left[i] - a.left[i - 1]), std::abs(a.right[i] - a.right[i - 1])));
  auto nth = steps.begin() + long(steps.size() * 999 / 1000);
  std::nth_element(steps.begin(), nth, steps.end());
  // A floor of 16-bit noise keeps a near-silent stretch from making any step look large.
  double typical = std::max(double(*nth), 1.0 / 32768);
  double jump = std::max(std::abs(a.left[n - 1] - a.left[0]), std::abs(a.right[n - 1] - a.right[0]));
  return jump / typical;
}

double AttackSeconds(const Audio& a) {
  // The level of 5 ms windows every millisecond: a stack of detuned voices crests wherever their phases meet,
  // so single frames say more about the beating than about the attack.
  const long window = kSampleRate / 200, hop = kSampleRate / 1000;
  std::vector<double> level;
  for (long s = 0; s + window <= a.Frames(); s += hop) {
    double sum = 0;
    for (long i = s; i < s + window; ++i) sum += a.left[i] * a.left[i] + a.right[i] * a.right[i];
    level.push_back(std::sqrt(sum / window));
  }
  double peak = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
  if (peak <= 0) return 0;
  size_t onset = 0;
  while (level[onset] < peak * 0.01) ++onset;
  size_t landed = onset;
  while (level[landed] < peak * 0.708) ++landed;
  return double(landed - onset) * hop / kSampleRate;
}

bool StrikesAtOnce(const std::string& name) {
  std::istringstream words(name);
  for (std::string w; words >> w;)
    if (w == "Stab" || w == "Hit") return true;
  return false;
}

bool Clashes(const Key& key, const Chord& chord, int midi) {
  for (int tone : ChordTones(key, chord)) {
    int d = ((midi - tone) % 12 + 12) % 12;
    // A semitone above a chord tone always rubs. A semitone below one (a major seventh, a ninth under a minor
    // third) colours the chord from above, and rubs only down in the bass register.
    if (d == 1 || (d == 11 && midi < kColourFloor)) return true;
  }
  return false;
}

SampleCheck CheckSample(const Pack& pack, const Part& part, Role role, const Audio& audio, float wrappedTail) {
  const bool loop = role != Role::Shots;
  SampleCheck c;
  c.name = part.name;
  c.role = role;
  c.target = RoleLoudness(role) + part.gain;
  c.loudness = loop ? IntegratedLoudness(audio, true) : MaxMomentaryLoudness(audio);
  c.truePeak = TruePeakDb(audio, loop);
  c.monoFold = MonoFoldDb(audio, loop);
  c.smallSpeaker = SmallSpeakerLossDb(audio, loop);
  c.carries = CarriesTheBass(pack, part, role);
  if (loop) {
    c.seam = SeamRatio(audio);
    c.wrappedTail = Db(wrappedTail);
  } else {
    c.attack = AttackSeconds(audio);
  }

  // A loop's notes against the chords they sound over, round the cycle; a one-shot can fall on any chord.
  for (const Note& note : Sequence(pack, part, loop)) {
    if (!Tonal(*note.instrument) || note.beats < kSustained - 1e-9) continue;
    ++c.sustained;
    const Chord* against = nullptr;
    if (loop) {
      // Chords change on whole sixteenths at most; a note's humanised edge over a change does not count.
      for (double b = note.beat + kEdge; b < note.beat + note.beats - kEdge && !against;
           b = std::floor(b * 4 + 1e-6) / 4 + 0.25)
        if (Clashes(pack.key, pack.ChordAt(b), note.midi)) against = &pack.ChordAt(b);
    } else {
      for (const Chord& chord : pack.chords)
        if (!against && Clashes(pack.key, chord, note.midi)) against = &chord;
    }
    if (against) {
      ++c.clashing;
      if (c.clash.empty())
        c.clash = fmt::format("midi {} at beat {:.2f} over {}", note.midi, note.beat, against->symbol);
    }
  }

  if (!std::isfinite(c.loudness) || std::abs(c.loudness - c.target) > kLoudnessTolerance)
    c.misses.push_back(fmt::format("loudness {:.1f} LUFS against {:.1f}", c.loudness, c.target));
  if (c.truePeak > kTruePeakCeiling) c.misses.push_back(fmt::format("true peak {:.1f} dBTP", c.truePeak));
  if (c.monoFold > kMonoFoldLimit) c.misses.push_back(fmt::format("loses {:.1f} dB folded to mono", c.monoFold));
  if (c.carries && c.smallSpeaker > kSmallSpeakerLimit)
    c.misses.push_back(fmt::format("loses {:.1f} dB on a small speaker", c.smallSpeaker));
  if (c.seam > kSeamLimit) c.misses.push_back(fmt::format("its seam steps {:.1f} times its usual step", c.seam));
  if (c.wrappedTail > kCleanStartCeiling)
    c.misses.push_back(fmt::format("starts from silence with {:.1f} dBFS of its own tail", c.wrappedTail));
  if (!loop && StrikesAtOnce(part.name) && c.attack > kAttackLimit)
    c.misses.push_back(fmt::format("takes {:.0f} ms to land", c.attack * 1000));
  if (c.clashing > 0)
    c.misses.push_back(
        fmt::format("{} of {} sustained notes rub against a chord, first {}", c.clashing, c.sustained, c.clash));
  return c;
}

std::string PackTableHeader() {
  return fmt::format("{:<16}{:>10}{:>10}{:>11}{:>11}{:>9}{:>9}{:>9}{:>11}{:>11}{:>11}{:>8}{:>7}{:>7}{:>7}", "pack",
                     "6 loops", "dBTP max", "fold max", "seam max", "tail max", "level±", "in key", "shot/beat",
                     "bass HP", "hat hits", "misses", "low", "mid", "high");
}

std::string PackTableRow(const Pack& pack, const std::vector<SampleCheck>& checks, const std::vector<Audio>& samples,
                         double hatSpread) {
  double peak = -200, fold = -200, seam = 0, tail = -200, off = 0, speaker = -200;
  int sustained = 0, clashing = 0, misses = 0;
  for (auto& c : checks) {
    peak = std::max(peak, c.truePeak);
    fold = std::max(fold, c.monoFold);
    seam = std::max(seam, c.seam);
    tail = std::max(tail, c.wrappedTail);
    off = std::max(off, std::abs(c.loudness - c.target));
    if (c.carries) speaker = std::max(speaker, c.smallSpeaker);
    sustained += c.sustained, clashing += c.clashing;
    misses += !c.misses.empty();
  }
  double deck = -200;
  for (int v = 0; v < 4; ++v) deck = std::max(deck, IntegratedLoudness(FullMix(pack, samples, v), true));
  double agree = sustained ? 100.0 * (sustained - clashing) / sustained : 100.0;
  // How far the loudest one-shot stands over the beat loops, both by their loudest 400 ms.
  double beats = 0, shots = -200;
  int beatCount = 0;
  for (size_t i = 0; i < checks.size() && i < samples.size(); ++i) {
    if (checks[i].role == Role::Beat) beats += MaxMomentaryLoudness(samples[i]), ++beatCount;
    if (checks[i].role == Role::Shots) shots = std::max(shots, checks[i].loudness);
  }
  double over = beatCount ? shots - beats / beatCount : 0;
  Bands bands = BandLevels(FullMix(pack, samples, 0));
  return fmt::format(
      "{:<16}{:>10.1f}{:>10.1f}{:>8.1f} dB{:>10.1f}x{:>9.1f}{:>9.1f}{:>8.0f}%{:>8.1f} dB{:>8.1f} dB{:>8.1f} dB{:>8}"
      "{:>7.1f}{:>7.1f}{:>7.1f}",
      pack.id, deck, peak, fold, seam, tail, off, agree, over, speaker, hatSpread, misses, bands.low, bands.mid,
      bands.high);
}

}  // namespace rondix::content
