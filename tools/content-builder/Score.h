#pragma once
// A pack's score as written under content/packs: tempo, key, progression, instruments, the 48 parts and the
// lessons. Parsing checks everything that can be checked without rendering, so a bad score stops the build
// with its file and line.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rondix::content {

enum class Role { Beat, Percussion, Bass, Chords, Lead, Pad, Effects, Shots };

// Roles whose notes must fit the key; the others are drums and noise.
bool IsPitched(Role role);
const char* RoleName(Role role);

struct Key {
  int tonic = 0;               // pitch class, C = 0
  std::array<int, 7> scale{};  // semitones above the tonic
  std::string name;            // as written, e.g. "F harmonic_minor"
  bool Contains(int pitchClass) const;
};

struct Chord {
  std::string symbol;
  int degree = 0;    // index into the scale of its root
  int octave = 0;    // -1 when written with a trailing comma
  double beats = 2;  // how long it lasts
};

enum class InstrumentKind { Gm, Drum, Synth };

struct Instrument {
  std::string name;
  InstrumentKind kind = InstrumentKind::Gm;
  int program = 0;    // GM program (Gm) or drum note (Drum)
  int kit = 0;        // drum kit program of a Drum instrument
  std::string synth;  // kick, sub808, saw, riser, sweep, impact
  int octave = 4;     // octave of the key's tonic for degree tokens
  int reverb = 30;    // GM reverb send, 0..127
  int chorus = 0;
  int pan = 0;        // -64..63
  double decay = 0;   // synth voices: amplitude decay in seconds (0 = voice default)
  double glide = 0;   // sub808: seconds of pitch glide between overlapping notes
  double detune = 0;  // saw: cents between the stacked oscillators
  double cutoff = 0;  // saw: low-pass in Hz (0 = voice default)
  // Inserts on the instrument's own sound, in this order, before it meets the part's other lines.
  double highpass = 0;  // Hz, second order; 0 = none
  double lowpass = 0;   // Hz, second order; 0 = none
  double drive = 0;     // soft saturation, 0..1
  double width = 0;     // mono-safe widening, 0..1: a delayed copy added to one side and taken from the other
  double wow = 0;       // slow pitch drift in cents, as of a worn tape
  double hiss = 0;      // a loop's bed of tape noise, dB under the instrument's level; 0 = none
  bool Processed() const { return highpass > 0 || lowpass > 0 || drive > 0 || width > 0 || wow > 0 || hiss > 0; }
  bool Percussive() const;  // patterns are one character per step
};

struct Line {
  std::string instrument;
  std::string pattern;
  int lineNumber = 0;
};

struct Part {
  std::string name;  // shown on the pad
  std::string slug;  // for file names
  std::vector<Line> lines;
  int stepsPerBeat = 4;
  double swing = 0.5;  // 0.5 straight; off-steps move to swing x 2 steps
  double human = 0;    // velocity spread, fraction
  double lag = 0;      // timing spread in seconds
  double gate = 0.9;
  int velocity = 92;
  std::vector<int> voicing{1, 3, 5};  // chord tones of the C token, diatonic steps above the root
  double lowpass = 0;                 // Hz, 0 = none
  double pump = 0;                    // depth of a ducking on every beat, 0..1
  double gain = 0;                    // dB against the role's level
  int position = 0;                   // pad position, 36..83
};

struct Group {
  Role role = Role::Beat;
  std::vector<Part> parts;
};

struct LessonInput {
  int position = 0;
  bool active = true;
};

struct LessonStep {
  double beat = 0;
  std::vector<LessonInput> inputs;
};

struct Lesson {
  std::vector<LessonStep> steps;
  double totalBeats = 0;
};

struct Pack {
  std::string id, title, artist;
  int bpm = 120;
  Key key;
  std::vector<Chord> chords;
  std::vector<std::string> categories;
  bool embedded = false;
  double swing = 0.5;
  std::string art;                   // the cover's motif
  std::vector<std::string> palette;  // "rrggbb": ground, then three accents
  std::map<std::string, Instrument> instruments;
  std::vector<Group> groups;  // 12, in pad order
  std::vector<Lesson> lessons;
  std::string sourceHash;  // of the score's text, for file ids and rebuild checks

  const Part& PartAt(int position) const;
  Role RoleAt(int position) const;
  // The chord sounding at a beat of the 8-beat cycle.
  const Chord& ChordAt(double beat) const;
};

constexpr int kLoopBeats = 8;
constexpr int kSampleRate = 48000;
constexpr int kFirstPosition = 36;
constexpr int kDeckBPosition = 60;

// Frames in one loop of a tempo: 8 beats, rounded to whole frames.
long LoopFrames(int bpm);

// Parses a score (a pack or the app's jingles, which use the same language). Throws std::runtime_error with
// "file:line: reason".
Pack ParseScore(const std::string& text, const std::string& fileName);
Pack LoadScore(const std::filesystem::path& path);

// Stable 64-bit hash of a text (FNV-1a).
unsigned long long HashText(const std::string& text, unsigned long long seed = 0xcbf29ce484222325ULL);

}  // namespace rondix::content
