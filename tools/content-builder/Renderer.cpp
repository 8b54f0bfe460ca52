#include "tools/content-builder/Renderer.h"

#include "tools/content-builder/Checks.h"
#include "tools/content-builder/Loudness.h"
#include "tools/content-builder/Sequencer.h"
#include "tools/content-builder/Voices.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace rondix::content {
namespace {

constexpr double kTailSeconds = 4.0;
constexpr float kPeakCeiling = 0.89f;   // -1 dBFS
constexpr double kHarmonicDrive = 4;    // into the bass's soft clipper, against its peak
constexpr double kHarmonicFloor = 160;  // Hz: what the clipper adds above this is mixed back in
constexpr double kHarmonicMix = 0.8;

// Each role's loudness and the peak it may reach there: a loop of each of six roles sums to about -14 LUFS and
// peaks at most a dB or two over full scale, which the output limiter holds without pumping. A one-shot's
// loudest 400 ms sits level with a beat loop's, so that a hit lands in the mix rather than over it. Drum loops
// keep 13 to 16 dB between their loudness and their peaks: any less and the renderer's limiter would press
// every hit of a sparse line to one level, whatever was played.
struct Level {
  Role role;
  double lufs;
  double ceiling;  // dBFS
};
constexpr Level kLevels[] = {
    {Role::Beat, -19.5, -6},  {Role::Percussion, -24.5, -9}, {Role::Bass, -20.5, -14},    {Role::Chords, -23.5, -12},
    {Role::Lead, -23.0, -12}, {Role::Pad, -25.0, -14},       {Role::Effects, -26.5, -15}, {Role::Shots, -17.0, -3},
};

const Level& LevelOf(Role role) {
  for (auto& l : kLevels)
    if (l.role == role) return l;
  return kLevels[0];
}

struct MidiEvent {
  long frame;
  bool on;
  int channel, key, velocity;
  int expression = -1;  // sent just before a note-on when set
};

// The sound font's kits answer velocity with its square, and some of their instruments not at all: a ghost note
// written at half an accent's velocity fell 12 dB under it, out of the groove. Every drum hit is struck at one
// velocity instead and played at its level through the channel's expression, whose gain is the square of what
// is sent: a hit's level is in proportion to the velocity written and humanised, on any kit, and a ghost sits
// 6 to 8 dB under the beat.
constexpr int kDrumStrike = 112;
int DrumExpression(int velocity) { return std::clamp(int(std::lround(127 * std::sqrt(velocity / 127.0))), 1, 127); }

// One-pole low-pass run twice round the cycle, so the second pass starts from the state the end leaves.
void LowPass(Audio& audio, double cutoff, bool cyclic) {
  double a = 1 - std::exp(-2 * 3.14159265358979 * cutoff / kSampleRate);
  for (auto* channel : {&audio.left, &audio.right}) {
    double s1 = 0, s2 = 0;
    auto pass = [&](bool write) {
      for (float& x : *channel) {
        s1 += a * (x - s1);
        s2 += a * (s1 - s2);
        if (write) x = float(s2);
      }
    };
    if (cyclic) pass(false);
    pass(true);
  }
}

// Some sound-font pads carry a DC offset, which Opus removes only after its first frames, so a loop would
// start off its own level. A 20 Hz high-pass, run round the cycle like the low-pass, takes it out.
void HighPass(Audio& audio, bool cyclic) {
  double a = std::exp(-2 * 3.14159265358979 * 20.0 / kSampleRate);
  for (auto* channel : {&audio.left, &audio.right}) {
    double previous = 0, y = 0;
    auto pass = [&](bool write) {
      for (float& x : *channel) {
        y = a * (y + x - previous);
        previous = x;
        if (write) x = float(y);
      }
    };
    if (cyclic) pass(false);
    pass(true);
  }
}

// A bass is mostly under 200 Hz, where a phone's speaker plays nothing. Its mono sum is driven into a soft
// clipper and only what that adds above the fundamental's range is mixed back in, to both sides alike: the
// note keeps its clean low end and in-tune weight, and its whole-number harmonics carry it on a small speaker.
// The clipper is driven by the signal against its own peak, so quiet and loud parts gain the same colour.
void AddHarmonics(Audio& audio, double mix, bool cyclic) {
  const double drive = kHarmonicDrive;
  const float peak = audio.Peak();
  if (peak <= 0) return;
  const double a = std::exp(-2 * 3.14159265358979 * kHarmonicFloor / kSampleRate);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int pass = cyclic ? 0 : 1; pass < 2; ++pass)
    for (long i = 0; i < audio.Frames(); ++i) {
      double x = 0.5 * (audio.left[i] + audio.right[i]) / peak;
      double h = std::tanh(drive * x) / std::tanh(drive);
      y1 = a * (y1 + h - x1), x1 = h;  // two one-pole high-passes: the clipper's fundamental stays out
      y2 = a * (y2 + y1 - x2), x2 = y1;
      if (pass == 1) {
        float add = float(mix * y2 * peak);
        audio.left[i] += add;
        audio.right[i] += add;
      }
    }
}

// Ducks the part on every beat as a side-chained compressor would, with a 5 ms dip so it never clicks.
void Pump(Audio& audio, double depth, int bpm) {
  double beat = 60.0 * kSampleRate / bpm;
  for (long i = 0; i < audio.Frames(); ++i) {
    double t = std::fmod(double(i), beat) / kSampleRate;
    double env = t < 0.005 ? t / 0.005 : std::exp(-(t - 0.005) / 0.11);
    float g = float(1 - depth * env);
    audio.left[i] *= g;
    audio.right[i] *= g;
  }
}

// A look-ahead peak limiter: the gain falls over 2 ms before a peak and recovers over 60 ms. Loops are
// limited round their seam, so the gain at the start follows on from the end.
void Limit(Audio& audio, float ceiling, bool cyclic) {
  const long n = audio.Frames(), w = 96;
  if (n == 0) return;
  auto at = [&](long i) { return cyclic ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1); };
  std::vector<float> need(n), low(n), gain(n);
  for (long i = 0; i < n; ++i) {
    float peak = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
    need[i] = peak > ceiling ? ceiling / peak : 1.f;
  }
  for (long i = 0; i < n; ++i) {
    float m = 1.f;
    for (long j = i - w; j <= i + w; ++j) m = std::min(m, need[at(j)]);
    low[i] = m;
  }
  double sum = 0;
  for (long j = -w; j <= w; ++j) sum += low[at(j)];
  for (long i = 0; i < n; ++i) {
    gain[i] = float(sum / (2 * w + 1));
    sum += low[at(i + w + 1)] - low[at(i - w)];
  }
  const float recover = float(1 - std::exp(-1.0 / (0.06 * kSampleRate)));
  float g = 1.f;
  for (int pass = 0; pass < (cyclic ? 2 : 1); ++pass)
    for (long i = 0; i < n; ++i) {
      g = std::min(gain[i], g + (1 - g) * recover);
      if (pass == (cyclic ? 1 : 0)) {
        audio.left[i] *= g;
        audio.right[i] *= g;
      }
    }
}

// Whether a note's instrument belongs to a pass: the shared one (`only` null) takes those without inserts.
bool Mine(const Instrument* instrument, const Instrument* only) {
  return only ? instrument == only : !instrument->Processed();
}

constexpr double kPi = 3.14159265358979;

// A second-order Butterworth section (high- or low-pass), run over the sound from silence: the buffer carries
// the sound's whole tail, so what the filter rings past the loop's end folds into its start like the rest.
void Biquad(Audio& audio, double cutoff, bool high) {
  const double w = 2 * kPi * cutoff / kSampleRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
  const double a0 = 1 + alpha;
  const double b0 = (high ? (1 + c) / 2 : (1 - c) / 2) / a0, b1 = (high ? -(1 + c) : 1 - c) / a0, b2 = b0;
  const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  for (auto* channel : {&audio.left, &audio.right}) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : *channel) {
      double x = v, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      v = float(y);
    }
  }
}

// RMS of what sounds, leaving out the silence around it.
double SoundingRms(const Audio& audio) {
  const float peak = audio.Peak();
  double sum = 0;
  long sounding = 0;
  for (long i = 0; i < audio.Frames(); ++i)
    if (float v = std::max(std::abs(audio.left[i]), std::abs(audio.right[i])); v > peak * 0.001f)
      sum += 0.5 * (audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i]), ++sounding;
  return std::sqrt(sum / double(std::max(1L, sounding)));
}

// Saturation against the sound's own level, so a quiet part is coloured as much as a loud one and a held note
// as much as its attack; the part is levelled afterwards, so only the shape of its waveform changes. The
// clipper's knee sits 10 dB over the RMS of what sounds, and a third of the dry sound stays under it, which
// keeps a soft note's attack.
void Drive(Audio& audio, double amount) {
  if (audio.Peak() <= 0) return;
  const double knee = 3.16 * SoundingRms(audio);
  const double k = 1 + 5 * amount;
  for (auto* channel : {&audio.left, &audio.right})
    for (float& v : *channel) {
      double x = v / knee;
      v = float(knee * (x / 3 + 2.0 / 3 * std::tanh(k * x) / k));
    }
}

// Width that a mono speaker never hears: a copy of the mid, delayed and kept above the bass, is added to the
// left and taken from the right, so left plus right is what it was. Its level is at most half the mid's.
constexpr double kWidthDelay = 0.011;  // s: past the ear's fusion of the two sides, short of an echo
constexpr double kWidthFloor = 300;    // Hz: the low end stays in the middle
void Widen(Audio& audio, double width) {
  const long d = std::lround(kWidthDelay * kSampleRate), n = audio.Frames();
  Audio side(n);
  for (long i = d; i < n; ++i) side.left[i] = side.right[i] = 0.5f * (audio.left[i - d] + audio.right[i - d]);
  Biquad(side, kWidthFloor, true);
  const float g = float(0.5 * width);
  for (long i = 0; i < n; ++i) {
    audio.left[i] += g * side.left[i];
    audio.right[i] -= g * side.left[i];
  }
}

// A worn tape's slow drift of pitch: a delay swung by a sine that repeats a whole number of times in the loop,
// so the drift is the same on every pass and at the seam.
void Wow(Audio& audio, double cents, long cycle) {
  const double seconds = cycle > 0 ? double(cycle) / kSampleRate : 4.0;
  const double rate = std::max(1.0, std::round(seconds * 0.7)) / seconds;  // near 0.7 Hz
  const double depth = cents / (1731.0 * 2 * kPi * rate) * kSampleRate;    // frames of delay swing
  const long n = audio.Frames();
  Audio dry = audio;
  for (long i = 0; i < n; ++i) {
    const long phase = cycle > 0 ? i % cycle : i;
    const double at = double(i) - depth * (1 + std::sin(2 * kPi * rate * double(phase) / kSampleRate));
    const long j = long(std::floor(at));
    const double f = at - double(j);
    auto tap = [&](const std::vector<float>& x, long k) { return k >= 0 && k < n ? double(x[k]) : 0.0; };
    audio.left[i] = float((1 - f) * tap(dry.left, j) + f * tap(dry.left, j + 1));
    audio.right[i] = float((1 - f) * tap(dry.right, j) + f * tap(dry.right, j + 1));
  }
}

// A tape's hiss under a loop, `under` dB below the instrument's level: band-limited noise, the same on both
// sides so it folds to mono whole, filtered round its own cycle so it runs on through the seam. Only the loop's
// own frames carry it, so nothing of it rings round ahead of the first note.
void Hiss(Audio& audio, double under, long cycle, const std::string& seed) {
  if (cycle <= 0) return;
  Audio bed(cycle);
  unsigned long long state = HashText(seed);
  for (long i = 0; i < cycle; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    bed.left[i] = bed.right[i] = float(double(state >> 11) / double(1ULL << 53) * 2 - 1);
  }
  Audio twice(2 * cycle);
  twice.Mix(bed, 0), twice.Mix(bed, cycle);
  Biquad(twice, 400, true);
  Biquad(twice, 6000, false);
  const double level = SoundingRms(audio) * std::pow(10.0, -under / 20);
  double sum = 0;
  for (long i = cycle; i < 2 * cycle; ++i) sum += double(twice.left[i]) * twice.left[i];
  const float gain = float(level / std::sqrt(sum / double(cycle)));
  for (long i = 0; i < cycle && i < audio.Frames(); ++i) {
    audio.left[i] += gain * twice.left[cycle + i];
    audio.right[i] += gain * twice.right[cycle + i];
  }
}

// An instrument's own inserts: filters first, so the saturation works on what is kept, then width and drift.
void Insert(Audio& audio, const Instrument& in, long cycle) {
  if (in.highpass > 0) Biquad(audio, in.highpass, true);
  if (in.lowpass > 0) Biquad(audio, in.lowpass, false);
  if (in.drive > 0) Drive(audio, in.drive);
  if (in.width > 0) Widen(audio, in.width);
  if (in.wow > 0) Wow(audio, in.wow, cycle);
  if (in.hiss > 0) Hiss(audio, in.hiss, cycle, in.name);
}

}  // namespace

double RoleLoudness(Role role) { return LevelOf(role).lufs; }

struct Renderer::Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Fluid() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

Renderer::Renderer(const std::string& soundFont) : _fluid(std::make_unique<Fluid>()), _soundFont(soundFont) {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  _fluid->settings = new_fluid_settings();
  fluid_settings_setnum(_fluid->settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(_fluid->settings, "synth.gain", 0.5);
  fluid_settings_setint(_fluid->settings, "synth.polyphony", 256);
  fluid_settings_setint(_fluid->settings, "synth.midi-channels", 32);
  fluid_settings_setint(_fluid->settings, "synth.cpu-cores", 1);
  fluid_settings_setnum(_fluid->settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(_fluid->settings, "synth.reverb.damp", 0.35);
  fluid_settings_setnum(_fluid->settings, "synth.reverb.width", 0.9);
  fluid_settings_setnum(_fluid->settings, "synth.reverb.level", 0.7);
  // The synthesiser's chorus sends its left and right in opposite phase: leads and pads through it lose 6 to
  // 12 dB folded to mono, and cancel on a phone's single speaker. Width comes from pan and reverb instead.
  fluid_settings_setint(_fluid->settings, "synth.chorus.active", 0);
  FreshSynth();
}

// Every part starts from a synthesiser of its own: reverb tails and chorus phases carried over from the part
// rendered before on the same thread would make a build depend on how the parts fell on the threads.
void Renderer::FreshSynth() {
  // The synthesiser library shares loaded sample data between synthesisers through a cache that does not
  // survive loads and unloads on several threads at once.
  static std::mutex loading;
  std::lock_guard lock(loading);
  if (_fluid->synth) delete_fluid_synth(_fluid->synth);
  _fluid->synth = new_fluid_synth(_fluid->settings);
  if (!_fluid->synth || fluid_synth_sfload(_fluid->synth, _soundFont.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error("cannot load the sound font " + _soundFont);
}

Renderer::~Renderer() = default;

Audio Renderer::Raw(const Pack& pack, const Part& part, bool loop, long& cycle) {
  auto notes = Sequence(pack, part, loop);
  const double framesPerBeat = 60.0 * kSampleRate / pack.bpm;
  auto frameOf = [&](double beat) { return std::lround(beat * framesPerBeat); };

  long last = 0;
  double tail = 0;
  for (auto& n : notes) {
    last = std::max(last, frameOf(n.beat + n.beats));
    tail = std::max(tail, n.instrument->kind == InstrumentKind::Synth ? VoiceTail(*n.instrument) : kTailSeconds);
  }
  cycle = loop ? LoopFrames(pack.bpm) : last;
  long total = std::max(cycle, last) + long((tail + 0.1) * kSampleRate);
  Audio out(total);

  // General MIDI instruments: one channel each, events at their frames.
  auto renderMidi = [&](const Instrument* only, Audio& into) {
    if (_used) FreshSynth();
    _used = true;
    fluid_synth_t* synth = _fluid->synth;
    std::map<const Instrument*, int> channels;
    std::vector<MidiEvent> events;
    int nextChannel = 0;
    for (auto& n : notes) {
      if (n.instrument->kind == InstrumentKind::Synth || !Mine(n.instrument, only)) continue;
      auto [it, fresh] = channels.try_emplace(n.instrument, nextChannel);
      if (fresh) {
        const Instrument& in = *n.instrument;
        int ch = nextChannel++;
        if (in.kind == InstrumentKind::Drum) {
          fluid_synth_set_channel_type(synth, ch, CHANNEL_TYPE_DRUM);
          fluid_synth_bank_select(synth, ch, 128);
          fluid_synth_program_change(synth, ch, in.kit);
        } else {
          fluid_synth_set_channel_type(synth, ch, CHANNEL_TYPE_MELODIC);
          fluid_synth_bank_select(synth, ch, 0);
          fluid_synth_program_change(synth, ch, in.program);
        }
        fluid_synth_cc(synth, ch, 7, 110);
        fluid_synth_cc(synth, ch, 10, std::clamp(64 + in.pan, 0, 127));
        fluid_synth_cc(synth, ch, 91, in.reverb);
        fluid_synth_cc(synth, ch, 93, in.chorus);
      }
      long on = frameOf(n.beat);
      long off = std::max(on + 1, frameOf(n.beat + n.beats));
      const bool drum = n.instrument->kind == InstrumentKind::Drum;
      int expression = drum ? DrumExpression(n.velocity) : -1;
      events.push_back({on, true, it->second, n.midi, drum ? kDrumStrike : n.velocity, expression});
      events.push_back({off, false, it->second, n.midi, 0});
    }
    std::sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
      if (a.frame != b.frame) return a.frame < b.frame;
      return a.on != b.on ? !a.on : a.key < b.key;
    });
    if (!events.empty()) {
      long at = 0;
      size_t e = 0;
      while (at < total) {
        while (e < events.size() && events[e].frame <= at) {
          auto& ev = events[e++];
          if (ev.on) {
            if (ev.expression >= 0) fluid_synth_cc(synth, ev.channel, 11, ev.expression);
            fluid_synth_noteon(synth, ev.channel, ev.key, ev.velocity);
          } else {
            fluid_synth_noteoff(synth, ev.channel, ev.key);
          }
        }
        long until = e < events.size() ? std::min(total, events[e].frame) : total;
        long n = std::max(1L, until - at);
        fluid_synth_write_float(synth, int(n), into.left.data(), int(at), 1, into.right.data(), int(at), 1);
        at += n;
      }
    }
  };

  // Our voices; a sub-bass glides from the note before it when they touch, round the cycle too.
  std::map<const Instrument*, const Note*> previous;
  std::map<const Instrument*, const Note*> lastOf;
  for (auto& n : notes)
    if (n.instrument->kind == InstrumentKind::Synth) lastOf[n.instrument] = &n;
  auto renderVoices = [&](const Instrument* only, Audio& into) {
    for (auto& n : notes) {
      if (n.instrument->kind != InstrumentKind::Synth || !Mine(n.instrument, only)) continue;
      const Note* before =
          previous.contains(n.instrument) ? previous[n.instrument] : (loop ? lastOf[n.instrument] : nullptr);
      if (before && before != &n) {
        double end = before->beat + before->beats;
        double gap = n.beat - (before->beat > n.beat ? end - kLoopBeats : end);
        if (gap > 0.05) before = nullptr;
      } else {
        before = nullptr;
      }
      long start = frameOf(n.beat);
      RenderVoice(pack, n, before, start, std::max(1L, frameOf(n.beat + n.beats) - start), into);
      previous[n.instrument] = &n;
    }
  };

  // The instruments without inserts share one pass; each with its own is rendered, processed and mixed in
  // alone, so its saturation and filters touch nothing of the others'.
  bool midi = false, plain = false;
  std::vector<const Instrument*> processed;
  for (auto& n : notes) {
    if (n.instrument->Processed()) {
      if (std::find(processed.begin(), processed.end(), n.instrument) == processed.end())
        processed.push_back(n.instrument);
    } else if (n.instrument->kind != InstrumentKind::Synth) {
      midi = true;
    } else {
      plain = true;
    }
  }
  if (midi) renderMidi(nullptr, out);
  if (plain) renderVoices(nullptr, out);
  for (const Instrument* in : processed) {
    Audio own(total);
    if (in->kind == InstrumentKind::Synth)
      renderVoices(in, own);
    else
      renderMidi(in, own);
    Insert(own, *in, loop ? cycle : 0);
    out.Mix(own, 0);
  }
  return out;
}

Audio Renderer::Finish(const Pack& pack, const Part& part, Role role, long choke) {
  const bool loop = role != Role::Shots;
  long cycle = 0;
  Audio raw = Raw(pack, part, loop, cycle);
  Audio out;
  float tail = 0;
  if (loop) {
    // What rings round from the end matters where it sounds alone: ahead of the loop's first note, where a
    // first pass from silence would begin with it.
    long first = cycle, last = 0;
    for (auto& n : Sequence(pack, part, true)) {
      long at = std::lround(std::fmod(std::max(n.beat, 0.0), kLoopBeats) * 60.0 * kSampleRate / pack.bpm);
      first = std::min(first, at), last = std::max(last, at);
    }
    if (choke > 0) {
      long fade = std::clamp(cycle - last - 1, 96L, choke);
      for (long i = cycle - fade; i < raw.Frames(); ++i) {
        double t = std::min(1.0, double(i - (cycle - fade)) / double(fade));
        float g = float(0.5 + 0.5 * std::cos(3.14159265358979 * t));
        raw.left[i] *= g;
        raw.right[i] *= g;
      }
    }
    auto fold = [&] {
      out = Audio(cycle);
      Audio wrapped(first);
      for (long i = 0; i < raw.Frames(); ++i) {
        out.left[i % cycle] += raw.left[i];
        out.right[i % cycle] += raw.right[i];
        if (i >= cycle && i % cycle < first)
          wrapped.left[i % cycle] += raw.left[i], wrapped.right[i % cycle] += raw.right[i];
      }
      tail = wrapped.Peak();
    };
    fold();
  } else {
    // Keep the sound until it has fallen 60 dB below its peak, then fade over 20 ms.
    float peak = raw.Peak();
    long end = raw.Frames();
    while (end > 0 && std::max(std::abs(raw.left[end - 1]), std::abs(raw.right[end - 1])) < peak * 0.001f) --end;
    long fade = std::min(end, 960L);
    end = std::min(raw.Frames(), end + fade);
    raw.Resize(end);
    for (long i = 0; i < fade; ++i) {
      float g = float(i) / fade;
      raw.left[end - 1 - i] *= g;
      raw.right[end - 1 - i] *= g;
    }
    out = std::move(raw);
  }
  HighPass(out, loop);
  if (CarriesTheBass(pack, part, role)) AddHarmonics(out, kHarmonicMix, loop);
  if (part.lowpass > 0) LowPass(out, part.lowpass, loop);
  if (part.pump > 0) Pump(out, part.pump, pack.bpm);

  const Level& level = LevelOf(role);
  const float ceiling = DbToGain(level.ceiling);
  for (int round = 0; round < 4; ++round) {
    double loudness = loop ? IntegratedLoudness(out, true) : MaxMomentaryLoudness(out);
    if (!std::isfinite(loudness)) throw std::runtime_error(fmt::format("{}: '{}' is silent", pack.id, part.name));
    tail *= DbToGain(level.lufs + part.gain - loudness);
    out.Scale(DbToGain(level.lufs + part.gain - loudness));
    if (out.Peak() <= ceiling * 1.02f || round == 3) break;
    Limit(out, ceiling, loop);
  }
  if (float peak = out.Peak(); peak > kPeakCeiling) {
    fmt::print(stderr, "note: {} '{}' peaks {:.1f} dB over the ceiling at its level; lowered\n", pack.id, part.name,
               20 * std::log10(peak / kPeakCeiling));
    out.Scale(kPeakCeiling / peak);
    tail *= kPeakCeiling / peak;
  }
  _wrappedTail = tail;
  return out;
}

Audio Renderer::Render(const Pack& pack, const Part& part, Role role) {
  Audio out = Finish(pack, part, role, 0);
  // Where what rings round from the end would be heard alone at the start, the last sounds are choked just
  // before the wrap instead: the end falls to silence over at most 20 ms, and the start stays continuous.
  if (role != Role::Shots && _wrappedTail > DbToGain(kCleanStartCeiling - 1)) out = Finish(pack, part, role, 960);
  return out;
}

}  // namespace rondix::content
