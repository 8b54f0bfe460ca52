#include "tools/content-builder/Voices.h"

#include <cmath>
#include <random>
#include <utility>

namespace rondix::content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

double Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A saw with its step smoothed (polyBLEP) so high notes do not alias.
struct Saw {
  double phase = 0;
  double Next(double increment) {
    double t = phase;
    double v = 2 * t - 1;
    if (t < increment) {
      double x = t / increment;
      v -= x + x - x * x - 1;
    } else if (t > 1 - increment) {
      double x = (t - 1) / increment;
      v -= x * x + x + x + 1;
    }
    phase += increment;
    if (phase >= 1) phase -= 1;
    return v;
  }
};

// Two-pole state-variable filter.
// A state-variable filter in its trapezoidal form, stable at any cutoff below half the sample rate. The
// textbook two-integrator loop goes unstable well under that and rings at the top of the band, which a meter
// counts but no codec keeps, so a bright noise was levelled by sound that never reached the listener.
struct Svf {
  double low = 0, band = 0;
  double Run(double x, double cutoff, double q = 0.7) {
    double g = std::tan(kPi * std::min(cutoff, kRate * 0.45) / kRate), k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - _s2;
    double v1 = a1 * _s1 + a2 * v3, v2 = _s2 + a2 * _s1 + a3 * v3;
    _s1 = 2 * v1 - _s1, _s2 = 2 * v2 - _s2;
    band = v1, low = v2;
    return low;
  }
  double Band() const { return band; }

 private:
  double _s1 = 0, _s2 = 0;
};

double Velocity(const Note& n) { return n.velocity / 127.0; }

// Stereo noise as a shared middle and a lighter side: wide on headphones, and it loses about 1 dB folded to
// mono, where two independent channels would lose 3.
struct StereoNoise {
  std::mt19937 random;
  std::uniform_real_distribution<double> white{-1, 1};
  explicit StereoNoise(unsigned seed) : random(seed) {}
  std::pair<double, double> Next() {
    double mid = white(random), side = 0.5 * white(random);
    return {mid + side, mid - side};
  }
};

void Put(Audio& out, long at, double left, double right) {
  if (at < 0 || at >= out.Frames()) return;
  out.left[at] += float(left);
  out.right[at] += float(right);
}

void Kick(const Pack& pack, const Note& n, long start, Audio& out) {
  double end = Frequency(12 * 2 + pack.key.tonic);  // the tonic near 40..80 Hz
  if (end > 62) end /= 2;
  double decay = n.instrument->decay > 0 ? n.instrument->decay : 0.28;
  long frames = long((decay * 6 + 0.05) * kRate);
  double phase = 0, amp = Velocity(n);
  std::mt19937 noise(7);
  std::uniform_real_distribution<double> white(-1, 1);
  for (long i = 0; i < frames; ++i) {
    double t = i / kRate;
    double f = end + end * 3.5 * std::exp(-t / 0.03);
    phase += f / kRate;
    double env = std::min(1.0, t / 0.0008) * std::exp(-t / decay);
    double click = t < 0.004 ? white(noise) * (1 - t / 0.004) * 0.25 : 0;
    double v = std::tanh(1.6 * std::sin(2 * kPi * phase) * env) / std::tanh(1.6) + click * env;
    Put(out, start + i, v * amp, v * amp);
  }
}

constexpr double kSubDrive = 2.2, kSubBias = 0.15;
const double kSubCentre = std::tanh(kSubDrive * kSubBias);
const double kSubScale = kSubCentre - std::tanh(kSubDrive * (kSubBias - 1));  // the deeper, negative crest

void Sub808(const Note& n, const Note* previous, long start, long length, Audio& out) {
  const Instrument& in = *n.instrument;
  double decay = in.decay > 0 ? in.decay : 1.4;
  double release = 0.02;
  long frames = length + long(release * kRate);
  double from = previous && in.glide > 0 ? Frequency(previous->midi) : Frequency(n.midi);
  double to = Frequency(n.midi);
  double phase = 0, amp = Velocity(n);
  for (long i = 0; i < frames; ++i) {
    double t = i / kRate;
    double f = to + (from - to) * std::exp(-t / std::max(in.glide, 1e-4));
    phase += f / kRate;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
    if (i >= length) env *= 1 - double(i - length) / (release * kRate);
    // Driven off centre, the sine gains its octave and twelfth as well as odd harmonics, so the note still
    // carries on a speaker that plays nothing under 200 Hz; the drive stays fixed as it decays, so the tone
    // does not thin out towards silence.
    double v = (std::tanh(kSubDrive * (std::sin(2 * kPi * phase) + kSubBias)) - kSubCentre) / kSubScale * env * amp;
    Put(out, start + i, v, v);
  }
}

void SawStack(const Note& n, long start, long length, Audio& out) {
  const Instrument& in = *n.instrument;
  const int voices = 5;
  double detune = in.detune > 0 ? in.detune : 14;
  double cutoff = in.cutoff > 0 ? in.cutoff : 3200;
  double release = in.decay > 0 ? in.decay : 0.12;
  long frames = length + long(release * 5 * kRate);
  // The saws start in phase, so a note strikes at once and its detuning spreads it after; from scattered
  // phases a stack starts part-cancelled and swells as they drift together, a stab that takes 50 ms to land.
  Saw saws[voices];
  Svf fl, fr;
  double amp = Velocity(n) * 0.3;
  double base = Frequency(n.midi);
  for (long i = 0; i < frames; ++i) {
    double t = i / kRate;
    double env = std::min(1.0, t / 0.006) * (0.7 + 0.3 * std::exp(-t / 0.25));
    if (i >= length) env *= std::exp(-double(i - length) / (release * kRate));
    double l = 0, r = 0;
    for (int v = 0; v < voices; ++v) {
      double cents = detune * (v - (voices - 1) / 2.0) / ((voices - 1) / 2.0);
      double s = saws[v].Next(base * std::pow(2.0, cents / 1200) / kRate);
      double pan = 0.5 + 0.35 * (v - 2) / 2.0;
      l += s * (1 - pan);
      r += s * pan;
    }
    double c = cutoff * (1 + 1.5 * std::exp(-t / 0.12));
    Put(out, start + i, fl.Run(l, c) * env * amp, fr.Run(r, c) * env * amp);
  }
}

// Noise and two saws climbing two octaves while a filter opens; it fades in the last 60 ms so the cycle can
// start again without a click.
void Riser(const Note& n, long start, long length, Audio& out) {
  StereoNoise stereo(unsigned(n.midi));
  Saw a, b;
  b.phase = 0.37;
  Svf fl, fr;
  double base = Frequency(n.midi), amp = Velocity(n);
  long fade = long(0.06 * kRate);
  for (long i = 0; i < length; ++i) {
    double p = double(i) / length;
    double f = base * std::pow(4.0, p);
    double env = p * std::sqrt(p);
    if (i > length - fade) env *= double(length - i) / fade;
    double cutoff = 300 * std::pow(30.0, p);
    double tone = 0.35 * (a.Next(f / kRate) + b.Next(f * 1.006 / kRate));
    auto [nl, nr] = stereo.Next();
    double l = fl.Run(nl + tone, cutoff), r = fr.Run(nr + tone, cutoff);
    Put(out, start + i, l * env * amp * 0.5, r * env * amp * 0.5);
  }
}

// Band-passed noise whose centre rises and falls over the note: a swell that starts and ends at silence.
void Sweep(const Note& n, long start, long length, Audio& out) {
  StereoNoise stereo(unsigned(n.midi + 11));
  Svf fl, fr;
  double amp = Velocity(n);
  bool down = n.instrument->decay < 0;
  for (long i = 0; i < length; ++i) {
    double p = double(i) / length;
    double shape = std::sin(kPi * p);
    double centre = 400 * std::pow(16.0, down ? 1 - p : p);
    auto [nl, nr] = stereo.Next();
    fl.Run(nl, centre, 2.5);
    fr.Run(nr, centre, 2.5);
    double env = shape * shape;
    Put(out, start + i, fl.Band() * env * amp, fr.Band() * env * amp);
  }
}

void Impact(const Pack& pack, const Note& n, long start, Audio& out) {
  double decay = n.instrument->decay > 0 ? n.instrument->decay : 0.9;
  long frames = long(decay * 6 * kRate);
  StereoNoise stereo(3);
  Svf fl, fr;
  double low = Frequency(12 * 2 + pack.key.tonic), phase = 0, amp = Velocity(n);
  for (long i = 0; i < frames; ++i) {
    double t = i / kRate;
    phase += (low * (1 + 2 * std::exp(-t / 0.08))) / kRate;
    double boom = std::sin(2 * kPi * phase) * std::exp(-t / decay);
    double cutoff = 200 + 6000 * std::exp(-t / 0.15);
    double air = std::exp(-t / (decay * 0.5)) * std::min(1.0, t / 0.002);
    auto [nl, nr] = stereo.Next();
    double l = boom + fl.Run(nl, cutoff) * air * 0.8;
    double r = boom + fr.Run(nr, cutoff) * air * 0.8;
    Put(out, start + i, std::tanh(l) * amp, std::tanh(r) * amp);
  }
}

// A short burst of filtered noise: crackle, shaker or a layer under a clap, by its decay.
void Noise(const Pack& pack, const Note& n, long start, Audio& out) {
  double decay = n.instrument->decay > 0 ? n.instrument->decay : 0.05;
  double cutoff = n.instrument->cutoff > 0 ? n.instrument->cutoff : 7000;
  long frames = long(decay * 7 * kRate);
  // Seeded by the pack and the instrument as well as the hit, so no two packs' one-shots share one burst.
  StereoNoise stereo(unsigned(HashText(pack.id + "/" + n.instrument->name) + start * 2654435761u));
  Svf fl, fr;
  double amp = Velocity(n);
  for (long i = 0; i < frames; ++i) {
    double t = i / kRate;
    double env = std::min(1.0, t / 0.0005) * std::exp(-t / decay);
    auto [nl, nr] = stereo.Next();
    Put(out, start + i, fl.Run(nl, cutoff) * env * amp, fr.Run(nr, cutoff) * env * amp);
  }
}

}  // namespace

double VoiceTail(const Instrument& in) {
  if (in.synth == "kick") return (in.decay > 0 ? in.decay : 0.28) * 6 + 0.05;
  if (in.synth == "impact") return (in.decay > 0 ? in.decay : 0.9) * 6;
  if (in.synth == "noise") return (in.decay > 0 ? in.decay : 0.05) * 7;
  if (in.synth == "saw") return (in.decay > 0 ? in.decay : 0.12) * 5;
  return 0.05;
}

void RenderVoice(const Pack& pack, const Note& note, const Note* previous, long start, long length, Audio& out) {
  const std::string& v = note.instrument->synth;
  if (v == "kick")
    Kick(pack, note, start, out);
  else if (v == "sub808")
    Sub808(note, previous, start, length, out);
  else if (v == "saw")
    SawStack(note, start, length, out);
  else if (v == "riser")
    Riser(note, start, length, out);
  else if (v == "sweep")
    Sweep(note, start, length, out);
  else if (v == "impact")
    Impact(pack, note, start, out);
  else if (v == "noise")
    Noise(pack, note, start, out);
}

}  // namespace rondix::content
