/*
 * Expands each pattern line into one step per grid slot, then turns the sounding steps into timed
 * notes, sorted by beat. Drum lines are read by character and pitched lines by token, and a
 * pitched token is resolved against the chord at its own beat, so a repeated pattern follows the
 * chord changes. All lines of a part draw from one random generator, so adding or reordering lines
 * shifts the spread of the notes after them. Notes point at instruments inside the pack, which
 * must outlive them.
 */
#include "tools/content-builder/Sequencer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

namespace rondix::content {
namespace {

constexpr int kAccent = 26;

// One grid slot of a line. A rest and a hold both have no pitches; only `hold` tells them apart.
struct Step {
  std::vector<int> midis;  // empty: rest
  bool hold = false;
  int velocity = 0;
  int hits = 1;  // drum rolls: hits spread over the step
};

// Zero stands for an unknown character, which `DrumSteps` turns into an error, so a new step
// letter needs a velocity above zero here.
int VelocityOf(char c) {
  switch (c) {
    case 'X':
      return 124;
    case 'x':
      return 100;
    case 'o':
      return 76;
    case 'g':
      return 52;
    case 'r':
      return 84;
    case 't':
      return 80;
    default:
      return 0;
  }
}

std::vector<Step> DrumSteps(const Line& line, const Instrument& in) {
  std::vector<Step> steps;
  int note = in.kind == InstrumentKind::Drum ? in.program : 36;
  for (char c : line.pattern) {
    // Spaces and bars are for the eye and take no time: "x.|x." is four steps.
    if (c == ' ' || c == '|') continue;
    Step s;
    if (c != '.') {
      s.velocity = VelocityOf(c);
      if (!s.velocity) throw std::runtime_error(fmt::format("line {}: unknown drum step '{}'", line.lineNumber, c));
      s.midis = {note};
      s.hits = c == 'r' ? 2 : c == 't' ? 3 : 1;
    }
    steps.push_back(s);
  }
  return steps;
}

// `scaleIndex` counts scale steps from the tonic, which is 0, and may be negative. The division
// rounds down, so `within` stays in 0..6: index 9 gives octave 1 and step 2, index -1 gives octave
// -1 and step 6.
int Pitch(const Pack& pack, const Instrument& in, int scaleIndex, int octaves) {
  int octave = scaleIndex >= 0 ? scaleIndex / 7 : -((-scaleIndex + 6) / 7);
  int within = scaleIndex - octave * 7;
  return 12 * (in.octave + 1) + pack.key.tonic + pack.key.scale[within] + 12 * (octave + octaves);
}

// One token of a pitched line: a diatonic step above the chord's root (1..9), a degree of the key (^1..^7),
// the part's chord voicing (C), a rest (.) or a hold (-); then ' or , for octaves and ! or ? for weight.
Step PitchedStep(const Pack& pack, const Part& part, const Instrument& in, const Line& line, std::string token,
                 double beat) {
  Step s;
  if (token == ".") return s;
  if (token == "-") {
    s.hold = true;
    return s;
  }
  int octaves = 0;
  s.velocity = part.velocity;
  // Marks are taken off from the end, so weights apply right to left. From velocity 100, "1?!"
  // goes to 126 and then 75, while "1!?" goes to 60 and then 86.
  while (!token.empty() && std::string("',!?").find(token.back()) != std::string::npos) {
    char c = token.back();
    if (c == '\'') ++octaves;
    if (c == ',') --octaves;
    if (c == '!') s.velocity = std::min(127, s.velocity + kAccent);
    if (c == '?') s.velocity = s.velocity * 6 / 10;
    token.pop_back();
  }
  const Chord& chord = pack.ChordAt(beat);
  auto bad = [&] { return std::runtime_error(fmt::format("line {}: bad note '{}'", line.lineNumber, token)); };
  if (token == "C") {
    for (int v : part.voicing) s.midis.push_back(Pitch(pack, in, chord.degree + v - 1, octaves + chord.octave));
  } else if (!token.empty() && token[0] == '^') {
    if (token.size() != 2 || token[1] < '1' || token[1] > '7') throw bad();
    // A degree of the key ignores the chord and its octave, so it keeps its pitch while the
    // harmony moves.
    s.midis = {Pitch(pack, in, token[1] - '1', octaves)};
  } else {
    if (token.empty() || !std::all_of(token.begin(), token.end(), ::isdigit)) throw bad();
    int step = std::stoi(token);
    // Step 8 is the chord's root an octave up and step 15 the root two octaves up.
    if (step < 1 || step > 15) throw bad();
    s.midis = {Pitch(pack, in, chord.degree + step - 1, octaves + chord.octave)};
  }
  return s;
}

}  // namespace

std::vector<Note> Sequence(const Pack& pack, const Part& part, bool repeat) {
  std::vector<Note> notes;
  // Seeding from the pack and part names makes a rebuild draw the same spread; renaming either one
  // changes it.
  std::mt19937 random(static_cast<unsigned>(HashText(pack.id + "/" + part.name)));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int spb = part.stepsPerBeat;
  const int cycleSteps = kLoopBeats * spb;
  const double beatSeconds = 60.0 / pack.bpm;
  // A played loop never sits dead on the grid at one level: a part that names no spread of its own gets a
  // player's small one. A one-shot stays as written, so it lands the moment its pad is hit.
  const double human = part.human > 0 || !repeat ? part.human : kPlayedHuman;
  const double lagSeconds = part.lag > 0 || !repeat ? part.lag : kPlayedLag;

  for (const Line& line : part.lines) {
    const Instrument& in = pack.instruments.at(line.instrument);
    std::vector<std::string> tokens;
    if (!in.Percussive()) {
      std::istringstream words(line.pattern);
      for (std::string w; words >> w;)
        if (w != "|") tokens.push_back(w);
    }
    int length = in.Percussive() ? (int)DrumSteps(line, in).size() : (int)tokens.size();
    if (length == 0) throw std::runtime_error(fmt::format("line {}: empty pattern", line.lineNumber));
    // A loop must hold a whole number of repeats. Eight beats at 4 steps each make 32 steps, so a
    // pattern of 16 fits and one of 12 throws, as does one longer than the cycle.
    if (repeat && cycleSteps % length != 0)
      throw std::runtime_error(fmt::format("line {}: a pattern of {} steps does not divide the cycle of {}",
                                           line.lineNumber, length, cycleSteps));
    int total = repeat ? cycleSteps : length;

    std::vector<Step> steps;
    std::vector<Step> drumSteps = in.Percussive() ? DrumSteps(line, in) : std::vector<Step>{};
    for (int k = 0; k < total; ++k) {
      double beat = double(k) / spb;
      steps.push_back(in.Percussive() ? drumSteps[k % length]
                                      : PitchedStep(pack, part, in, line, tokens[k % length], beat));
    }

    auto start = [&](int k) {
      double at = double(k);
      // Swing delays every second step, and 0.5 is straight. At 4 steps per beat a swing of 0.6
      // moves step 1 from beat 0.25 to 0.3. Other grids, such as triplets, stay even.
      if ((spb == 2 || spb == 4) && k % 2 == 1) at += 2 * part.swing - 1;
      return at / spb;
    };
    for (int k = 0; k < total; ++k) {
      const Step& s = steps[k];
      if (s.midis.empty()) continue;
      // Following holds lengthen the note, across a pattern repeat too, but not past the end of
      // the cycle. A hold with no note before it is silent.
      int held = 1;
      while (k + held < total && steps[(k + held) % total].hold && held < total) ++held;
      double begin = start(k);
      double end = start(k + held);
      // The gate shortens only notes of a single step; a held note sounds for its full span.
      double length = in.Percussive() ? 1.0 / spb : (end - begin) * (held > 1 ? 1.0 : part.gate);
      for (int hit = 0; hit < s.hits; ++hit) {
        // Both draws are made once per hit, outside the loop over pitches, so the notes of a chord
        // land together at one level.
        double velocityScale = 1 + human * (2 * unit(random) - 1);
        // The lag is drawn in seconds and turned into beats: at 120 bpm, 0.004 s is 0.008 beats.
        // It only ever delays a note.
        double lag = lagSeconds * unit(random) / beatSeconds;
        for (int midi : s.midis) {
          Note n;
          n.instrument = &in;
          n.beat = begin + hit * (end - begin) / s.hits + lag;
          n.beats = length / s.hits;
          n.midi = std::clamp(midi, 0, 127);
          // Hits after the first in a roll are softer, so a velocity of 84 drops to 67 before the
          // spread. The lower bound is 1 because a MIDI note-on with velocity 0 means note-off.
          n.velocity = std::clamp(int(std::lround(s.velocity * velocityScale * (hit ? 0.8 : 1.0))), 1, 127);
          n.spread = velocityScale;
          notes.push_back(n);
        }
      }
    }
  }
  // Lines were expanded one after another, so their notes interleave only after this sort.
  std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.beat < b.beat; });
  return notes;
}

}  // namespace rondix::content
