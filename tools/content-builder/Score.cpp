/*
 * Turns the text of a score into a Pack and answers the lookups made on it afterwards. LoadScore
 * reads the file and hands its bytes to ParseScore, which runs a one-use Parser over them and then
 * stamps the pack with a hash of the same text. The parser walks the lines once, top to bottom, so
 * order matters: the key precedes the chords, an instrument precedes the patterns that name it,
 * and a group precedes its parts. Checks that need the whole score run after the last line.
 * Anything refused ends the parse with a std::runtime_error, so no half-read pack gets out.
 */
#include "tools/content-builder/Score.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace rondix::content {
namespace {

struct RoleInfo {
  Role role;
  const char* name;
  bool pitched;
};
// One table serves both directions: ParseRole goes from the written name to the role, RoleName and
// IsPitched from the role to its row. A role without a row could not be written in a score, and
// would come back as "?" and unpitched.
constexpr RoleInfo kRoles[] = {
    {Role::Beat, "beat", false},       {Role::Percussion, "percussion", false},
    {Role::Bass, "bass", true},        {Role::Chords, "chords", true},
    {Role::Lead, "lead", true},        {Role::Pad, "pad", true},
    {Role::Effects, "effects", false}, {Role::Shots, "shots", false},
};

struct Mode {
  const char* name;
  std::array<int, 7> steps;
};
// Steps are semitones above the tonic in rising order. The order matters because ParseChords
// stores a chord's index in this array as its degree.
constexpr Mode kModes[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},          {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}}, {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},       {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};

// Voice names a 'synth' instrument may use. Instrument::Percussive compares against some of these
// same strings, so a renamed voice has to change there too.
constexpr const char* kSynths[] = {"kick", "sub808", "saw", "riser", "sweep", "impact", "noise"};

// Holds the whole score as lines and the pack being built. _at is the zero-based index of the line
// in hand and is what Fail reports, so code that moves it also decides which line an error names.
class Parser {
 public:
  Parser(const std::string& text, std::string file) : _file(std::move(file)) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) _lines.push_back(line);
  }

  // Works once per Parser, since the finished pack is moved out at the end.
  Pack Run() {
    // At most one of part and lesson is set. They decide what a line such as 'swing', 'step' or a
    // pattern means, and both point into the pack's own vectors.
    Part* part = nullptr;
    Lesson* lesson = nullptr;
    bool jingles = false;
    for (_at = 0; _at < (int)_lines.size(); ++_at) {
      std::string raw = _lines[_at];
      raw.resize(CommentStart(raw));
      std::istringstream words(raw);
      std::string head;
      if (!(words >> head)) continue;
      std::string rest;
      std::getline(words, rest);
      rest = Trim(rest);
      // The pack-wide words are tested before anything about the open part, so they count wherever
      // they stand and leave that part open. An instrument must not bear one of these names: its
      // pattern lines would be read as the setting.
      if (head == "pack")
        _pack.id = rest;
      else if (head == "jingles") {
        _pack.id = rest;
        jingles = true;
      } else if (head == "title")
        _pack.title = rest;
      else if (head == "artist")
        _pack.artist = rest;
      else if (head == "bpm")
        _pack.bpm = ToInt(rest);
      else if (head == "key")
        _pack.key = ParseKey(rest);
      else if (head == "chords")
        ParseChords(rest);
      else if (head == "categories")
        _pack.categories = Words(rest);
      else if (head == "embedded")
        _pack.embedded = rest == "yes";
      else if (head == "art")
        _pack.art = rest;
      else if (head == "palette")
        _pack.palette = Words(rest);
      else if (head == "inst")
        ParseInstrument(rest);
      else if (head == "group") {
        _pack.groups.push_back(Group{ParseRole(rest), {}});
        // With no part open, a 'swing' line between the group and its first part sets the pack's
        // swing again, which parts created from then on start with.
        part = nullptr;
        lesson = nullptr;
      } else if (head == "loop" || head == "shot") {
        if (_pack.groups.empty()) Fail("a part before any group");
        bool shot = _pack.groups.back().role == Role::Shots;
        if (shot != (head == "shot")) Fail("one-shot groups hold shots, the others loops");
        Part p;
        p.name = Unquote(rest);
        p.slug = Slug(p.name);
        // Copied when the part opens, so a later pack-wide swing leaves this part alone, while its
        // own 'swing' line still overrides it.
        p.swing = _pack.swing;
        p.lines.clear();
        _pack.groups.back().parts.push_back(p);
        // Taken from the vector after the push, not from the local p, because push_back stores a
        // copy and may move the parts already there.
        part = &_pack.groups.back().parts.back();
        lesson = nullptr;
      } else if (head == "lesson") {
        _pack.lessons.emplace_back();
        lesson = &_pack.lessons.back();
        part = nullptr;
      } else if (head == "step" && lesson) {
        ParseStep(*lesson, rest);
      } else if (head == "end" && lesson) {
        // Sets the length but does not close the lesson; further steps would still join it.
        lesson->totalBeats = ToDouble(rest);
      } else if (head == "swing" && !part) {
        _pack.swing = ToDouble(rest);
      } else if (part) {
        PartLine(*part, head, rest);
      } else {
        Fail(fmt::format("unknown line '{}'", head));
      }
    }
    // The pack is checked before it leaves, and this is also where the parts get their pad
    // positions.
    Validate(jingles);
    return std::move(_pack);
  }

 private:
  // Being noreturn lets functions such as ToInt and ParseRole end in a call to it without
  // returning a value.
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(fmt::format("{}:{}: {}", _file, _at + 1, why));
  }

  // A comment is a '#' at the start of a line or after a space; F# is a note.
  static size_t CommentStart(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return i;
    return s.size();
  }
  static std::string Trim(const std::string& s) {
    // The '\r' drops what a CRLF line ending leaves behind after getline has split at '\n'.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
  }
  static std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  }
  std::string Unquote(const std::string& s) const {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') Fail("a part's name is written in double quotes");
    return s.substr(1, s.size() - 2);
  }
  // Each run of other characters becomes one underscore, with none at either end: "Hi-Hat 2!"
  // gives "hi_hat_2". Names that differ only in case or punctuation therefore share a slug, which
  // Validate refuses within a pack.
  static std::string Slug(const std::string& name) {
    std::string out;
    for (char c : name) {
      if (std::isalnum((unsigned char)c))
        out += (char)std::tolower((unsigned char)c);
      else if (!out.empty() && out.back() != '_')
        out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
  }
  // The whole string must be used up, so "12x" and "4.5" fail instead of reading as 12 and 4.
  // std::stoi reports bad and out-of-range text as logic errors, caught here to gain file and
  // line; Fail's own runtime_error passes through the catch.
  int ToInt(const std::string& s) const {
    try {
      size_t used = 0;
      int v = std::stoi(s, &used);
      if (used != s.size()) Fail("not a whole number: " + s);
      return v;
    } catch (const std::logic_error&) {
      Fail("not a whole number: " + s);
    }
  }
  double ToDouble(const std::string& s) const {
    try {
      size_t used = 0;
      double v = std::stod(s, &used);
      if (used != s.size()) Fail("not a number: " + s);
      return v;
    } catch (const std::logic_error&) {
      Fail("not a number: " + s);
    }
  }
  double Bounded(double v, double low, double high, const std::string& what) const {
    // Written as a negated "inside" test so that NaN, which std::stod accepts as text, is refused
    // too.
    if (!(v >= low && v <= high)) Fail(fmt::format("{} is {} to {}", what, low, high));
    return v;
  }

  // Sets used to the characters read, 1 or 2. Adding 12 before the remainder keeps a flat from
  // going negative: Cb is 0 - 1 + 12 = 11, and B# is 12 + 12, which wraps to 0.
  int PitchClass(const std::string& s, size_t& used) const {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Fail("a note name starts with A to G: " + s);
    int pc = kLetters[s[0] - 'A'];
    used = 1;
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
      pc += s[1] == '#' ? 1 : -1;
      used = 2;
    }
    return (pc + 12) % 12;
  }

  Key ParseKey(const std::string& s) const {
    auto w = Words(s);
    if (w.size() != 2) Fail("key is a tonic and a mode, e.g. 'key F minor'");
    Key key;
    size_t used = 0;
    key.tonic = PitchClass(w[0], used);
    auto mode = std::find_if(std::begin(kModes), std::end(kModes), [&](const Mode& m) { return w[1] == m.name; });
    if (mode == std::end(kModes)) Fail("unknown mode " + w[1]);
    key.scale = mode->steps;
    // Never empty after a parsed key, which is how ParseChords knows that one has been given.
    key.name = s;
    return key;
  }

  // Reads words such as "Db,:2". In F minor (tonic 5) that is pitch class 1, so 1 - 5 + 12 = 8
  // semitones above the tonic, which is index 5 of the scale: degree 5, octave -1, lasting 2
  // beats. Only the root decides the degree; anything after it just stays in the symbol.
  void ParseChords(const std::string& s) {
    if (_pack.key.name.empty()) Fail("the key comes before the chords");
    auto words = Words(s);
    for (auto& w : words) {
      Chord c;
      auto colon = w.find(':');
      std::string sym = w.substr(0, colon);
      // A chord without a length gets 8 divided by the number of chords on the line, not a share
      // of what the others leave: four bare chords last 2 beats each.
      c.beats = colon == std::string::npos ? double(kLoopBeats) / words.size() : ToDouble(w.substr(colon + 1));
      while (!sym.empty() && (sym.back() == ',' || sym.back() == '\'')) {
        c.octave += sym.back() == ',' ? -1 : 1;
        sym.pop_back();
      }
      size_t used = 0;
      int pc = PitchClass(sym, used);
      int rel = (pc - _pack.key.tonic + 12) % 12;
      auto it = std::find(_pack.key.scale.begin(), _pack.key.scale.end(), rel);
      if (it == _pack.key.scale.end()) Fail("chord " + sym + " is not built on a note of the key");
      c.degree = int(it - _pack.key.scale.begin());
      c.symbol = sym;
      _pack.chords.push_back(c);
    }
    double total = 0;
    for (auto& c : _pack.chords) total += c.beats;
    // The tolerance admits lengths that are not exact in binary, such as three chords of 8/3. The
    // sum covers all chords held so far, so a second full progression is refused.
    if (std::abs(total - kLoopBeats) > 1e-9) Fail("the progression must last 8 beats");
  }

  void ParseInstrument(const std::string& s) {
    auto w = Words(s);
    if (w.size() < 2) Fail("inst NAME gm PROGRAM | drum NOTE | synth VOICE [options]");
    Instrument in;
    in.name = w[0];
    size_t i = 2;
    if (w[1] == "gm" || w[1] == "drum") {
      if (w.size() < 3) Fail("a GM instrument needs its program or drum note");
      in.kind = w[1] == "gm" ? InstrumentKind::Gm : InstrumentKind::Drum;
      in.program = ToInt(w[2]);
      // Set ahead of the option loop so that 'rev' can override it.
      in.reverb = in.kind == InstrumentKind::Drum ? 10 : 30;
      i = 3;
    } else if (w[1] == "synth") {
      if (w.size() < 3 || std::find(std::begin(kSynths), std::end(kSynths), w[2]) == std::end(kSynths))
        Fail("unknown synth voice");
      in.kind = InstrumentKind::Synth;
      in.synth = w[2];
      i = 3;
    } else {
      Fail("instrument kind is gm, drum or synth");
    }
    // Options come in name and value pairs. A name left without a value stops the loop one short
    // of the end, which the check after it catches.
    for (; i + 1 < w.size(); i += 2) {
      const auto& k = w[i];
      const auto& v = w[i + 1];
      if (k == "oct")
        in.octave = ToInt(v);
      else if (k == "rev")
        in.reverb = ToInt(v);
      else if (k == "kit")
        in.kit = ToInt(v);
      else if (k == "chorus")
        in.chorus = ToInt(v);
      else if (k == "pan")
        in.pan = ToInt(v);
      else if (k == "decay")
        in.decay = ToDouble(v);
      else if (k == "glide")
        in.glide = ToDouble(v);
      else if (k == "detune")
        in.detune = ToDouble(v);
      else if (k == "cutoff")
        in.cutoff = ToDouble(v);
      else if (k == "hp")
        in.highpass = Bounded(ToDouble(v), 20, 2000, "hp");
      else if (k == "lp")
        in.lowpass = Bounded(ToDouble(v), 200, 20000, "lp");
      else if (k == "drive")
        in.drive = Bounded(ToDouble(v), 0, 1, "drive");
      else if (k == "width")
        in.width = Bounded(ToDouble(v), 0, 1, "width");
      else if (k == "wow")
        in.wow = Bounded(ToDouble(v), 0, 30, "wow");
      else if (k == "hiss")
        in.hiss = Bounded(ToDouble(v), 20, 60, "hiss");
      else
        Fail("unknown instrument option " + k);
    }
    if (i != w.size()) Fail("an instrument option without value");
    // A later 'inst' of the same name replaces the earlier one, also for patterns already read,
    // since a Line keeps only the instrument's name.
    _pack.instruments[in.name] = in;
  }

  Role ParseRole(const std::string& s) const {
    for (auto& r : kRoles)
      if (s == r.name) return r.role;
    Fail("unknown role " + s);
  }

  void PartLine(Part& p, const std::string& head, const std::string& rest) {
    // Instruments are looked up first, so one named like a part option, say 'gain', takes that
    // line as its pattern. The pattern's text is stored unread along with its 1-based line number.
    if (_pack.instruments.contains(head)) {
      if (rest.empty()) Fail("an empty pattern");
      p.lines.push_back(Line{head, rest, _at + 1});
      return;
    }
    if (head == "steps")
      p.stepsPerBeat = ToInt(rest);
    else if (head == "swing")
      p.swing = ToDouble(rest);
    else if (head == "human")
      p.human = ToDouble(rest);
    else if (head == "lag")
      p.lag = ToDouble(rest);
    else if (head == "gate")
      p.gate = ToDouble(rest);
    else if (head == "vel")
      p.velocity = ToInt(rest);
    else if (head == "lowpass")
      p.lowpass = ToDouble(rest);
    else if (head == "pump")
      p.pump = ToDouble(rest);
    else if (head == "gain")
      p.gain = ToDouble(rest);
    else if (head == "voicing") {
      // The written list replaces the default 1, 3, 5 instead of adding to it.
      p.voicing.clear();
      for (auto& w : Words(rest)) p.voicing.push_back(ToInt(w));
    } else {
      Fail(fmt::format("'{}' is neither an instrument nor a part option", head));
    }
    if (p.stepsPerBeat < 1 || p.stepsPerBeat > 8) Fail("steps per beat is 1 to 8");
    if (p.swing < 0.5 || p.swing > 0.75) Fail("swing lies between 0.5 and 0.75");
  }

  // "4 +36 -40" becomes beat 4 with pad 36 active and pad 40 inactive. The sign is cut off before
  // ToInt, and at least one pad is required.
  void ParseStep(Lesson& lesson, const std::string& s) {
    auto w = Words(s);
    if (w.size() < 2) Fail("step BEAT +PAD|-PAD ...");
    LessonStep step;
    step.beat = ToDouble(w[0]);
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i].size() < 2 || (w[i][0] != '+' && w[i][0] != '-')) Fail("a step's pad is +POSITION or -POSITION");
      step.inputs.push_back(LessonInput{ToInt(w[i].substr(1)), w[i][0] == '+'});
    }
    lesson.steps.push_back(step);
  }

  void Validate(bool jingles) {
    // These faults belong to the score as a whole, so they are reported at its last line.
    _at = (int)_lines.size() - 1;
    if (_pack.id.empty()) Fail("the score names no pack");
    if (_pack.bpm < 60 || _pack.bpm > 180) Fail("tempo outside 60..180");
    if (_pack.chords.empty()) Fail("no chords");
    for (auto& g : _pack.groups)
      for (auto& p : g.parts)
        if (p.lines.empty()) Fail("part '" + p.name + "' plays nothing");
    // Jingles stop here: their groups may be of any number and size, names may repeat, no palette
    // is needed and the positions stay 0.
    if (jingles) return;
    if (_pack.groups.size() != 12) Fail("a pack has 12 groups");
    std::set<std::string> slugs;
    int position = kFirstPosition;
    for (size_t g = 0; g < _pack.groups.size(); ++g) {
      if (_pack.groups[g].parts.size() != 4) Fail(fmt::format("group {} must hold 4 parts", g + 1));
      for (auto& p : _pack.groups[g].parts) {
        // Counts through the groups in written order, giving 36 to 83 for 12 groups of 4. PartAt
        // and RoleAt rely on this same layout.
        p.position = position++;
        if (!slugs.insert(p.slug).second) Fail("two parts named " + p.name);
      }
    }
    for (int deck = 0; deck < 2; ++deck) {
      int shots = 0;
      // Groups 0 to 5 are the first deck and 6 to 11 the second; each comparison adds 1 or 0.
      for (int g = deck * 6; g < deck * 6 + 6; ++g) shots += _pack.groups[g].role == Role::Shots;
      if (shots != 1) Fail("each deck has exactly one group of one-shots");
    }
    if (_pack.palette.size() != 4) Fail("a palette is a ground and three accents");
  }

  std::string _file;
  std::vector<std::string> _lines;
  int _at = 0;
  Pack _pack;
};

}  // namespace

bool IsPitched(Role role) {
  for (auto& r : kRoles)
    if (r.role == role) return r.pitched;
  return false;
}

const char* RoleName(Role role) {
  for (auto& r : kRoles)
    if (r.role == role) return r.name;
  return "?";
}

bool Key::Contains(int pitchClass) const {
  // The second remainder brings negative differences into 0..11: C in F minor is 0 - 5 = -5, then
  // 7, the fifth. Whole note numbers work as well as pitch classes.
  int rel = ((pitchClass - tonic) % 12 + 12) % 12;
  return std::find(scale.begin(), scale.end(), rel) != scale.end();
}

bool Instrument::Percussive() const {
  return kind == InstrumentKind::Drum ||
         (kind == InstrumentKind::Synth && (synth == "kick" || synth == "impact" || synth == "noise"));
}

// Position 61 is index 25, so group 6, part 1. This needs the four parts per group that Validate
// demands of a pack but not of jingles; a position outside the pads throws std::out_of_range.
const Part& Pack::PartAt(int position) const {
  int index = position - kFirstPosition;
  return groups.at(index / 4).parts.at(index % 4);
}

Role Pack::RoleAt(int position) const { return groups.at((position - kFirstPosition) / 4).role; }

// Walks the progression, taking off each chord's length: with 2-beat chords, beat 13 wraps to 5,
// then 3, then 1, which falls in the third chord. Beat -1 wraps to 7. The chords must not be
// empty, which Validate ensures.
const Chord& Pack::ChordAt(double beat) const {
  double at = std::fmod(beat, kLoopBeats);
  if (at < 0) at += kLoopBeats;
  for (auto& c : chords) {
    // A beat that rounding has left a hair before a change already belongs to the next chord. Just
    // short of beat 8 no chord matches, and the last one is returned.
    if (at < c.beats - 1e-9) return c;
    at -= c.beats;
  }
  return chords.back();
}

// 120 bpm gives exactly 192000 frames; 70 bpm gives 329142.86, rounded to 329143. The tempo must
// not be 0; a parsed pack has 60 to 180.
long LoopFrames(int bpm) { return std::lround(kLoopBeats * 60.0 * kSampleRate / bpm); }

Pack ParseScore(const std::string& text, const std::string& fileName) {
  Pack pack = Parser(text, fileName).Run();
  // Taken over the raw text, comments and spacing included, so those edits change it too. Padding
  // with zeros keeps it at 16 hex digits.
  pack.sourceHash = fmt::format("{:016x}", HashText(text));
  return pack;
}

Pack LoadScore(const std::filesystem::path& path) {
  // Binary mode keeps line endings as stored, so the hash is of the file's own bytes on any
  // platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return ParseScore(s.str(), path.string());
}

// Passing an earlier result as the seed continues that hash, as if the two texts were joined; an
// empty text returns the seed.
unsigned long long HashText(const std::string& text, unsigned long long seed) {
  unsigned long long h = seed;
  // Unsigned, because a negative char would be sign-extended and flip the upper bits of h, making
  // the result depend on the platform's char. The multiplication is meant to wrap at 64 bits.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace rondix::content
