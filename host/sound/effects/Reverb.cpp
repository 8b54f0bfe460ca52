#include "host/sound/effects/Reverb.h"
#include "host/sound/effects/Wide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host::sound {
namespace {
// Mutually prime lengths spread over 23 to 57 ms keep the echo density even and the modes from ringing.
constexpr std::array<int, 8> LineLengths = {1117, 1327, 1559, 1787, 2003, 2251, 2477, 2719};
constexpr std::array<int, 8> DiffuserLengths = {142, 107, 379, 277, 151, 113, 367, 283};
constexpr float DiffuserGain = 0.62f;
}  // namespace

Reverb::Reverb() {
  for (int i = 0; i < Lines; ++i) _lines[i].buffer.assign(LineLengths[i], 0.0f);
  for (int i = 0; i < Diffusers * 2; ++i) _diffusers[i].buffer.assign(DiffuserLengths[i], 0.0f);
  UpdateDecay(_x.Value());
}

void Reverb::Reset() {
  for (auto& l : _lines) std::fill(l.buffer.begin(), l.buffer.end(), 0.0f), l.damp = 0;
  for (auto& d : _diffusers) std::fill(d.buffer.begin(), d.buffer.end(), 0.0f);
}

void Reverb::UpdateDecay(float size) {
  _decayFor = size;
  float t60 = 0.4f * std::pow(20.0f, size);
  for (int i = 0; i < Lines; ++i)
    _lines[i].gain = std::pow(10.0f, -3.0f * static_cast<float>(LineLengths[i]) / (t60 * 48000.0f));
}

namespace {

using Lanes = float __attribute__((vector_size(32)));  // one value of each of the eight lines

// The network for `n` frames, one frame at a time with the eight lines across the lanes: `reads` holds what
// each line gives on each frame, `inputs` the diffused left and right; `writes` and `damps` receive what goes
// back into each line and each line's damped output. The vectors go by reference: their passing in registers
// differs between the wide copy and the baseline one.
RONDIX_WIDE void RunNetwork(const Lanes* reads, const float* inputs, int n, Lanes& damp, const Lanes& gain,
                            Lanes* writes, Lanes* damps) {
  constexpr float Damping = 0.35f;     // one-pole low-pass in each feedback path: highs die first
  constexpr float Norm = 0.35355339f;  // 1 / sqrt(8): the Hadamard mix stays lossless
  Lanes d = damp;
  for (int f = 0; f < n; ++f) {
    d += (reads[f] - d) * (1.0f - Damping);
    Lanes s = d * gain;
    // The Hadamard mix in three butterflies: each pair's sum in the lower lane, the difference in the upper.
    Lanes w = __builtin_shufflevector(s, s, 1, 0, 3, 2, 5, 4, 7, 6);
    s = __builtin_shufflevector(s + w, w - s, 0, 9, 2, 11, 4, 13, 6, 15);
    w = __builtin_shufflevector(s, s, 2, 3, 0, 1, 6, 7, 4, 5);
    s = __builtin_shufflevector(s + w, w - s, 0, 1, 10, 11, 4, 5, 14, 15);
    w = __builtin_shufflevector(s, s, 4, 5, 6, 7, 0, 1, 2, 3);
    s = __builtin_shufflevector(s + w, w - s, 0, 1, 2, 3, 12, 13, 14, 15);
    const float l = inputs[2 * f], r = inputs[2 * f + 1];
    const Lanes in = {l, r, l, r, l, r, l, r};
    writes[f] = s * Norm + in * 0.5f;
    damps[f] = d;
  }
  damp = d;
}

// An 8 by 8 block between the lines' stretches (a row per line) and the frames' vectors (a lane per line).
void Transpose8(Lanes (&r)[8]) {
  Lanes t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  for (int i = 0; i < 8; i += 4)
    for (int j = 0; j < 2; ++j) {
      u[i + 2 * j] = __builtin_shufflevector(t[i + j], t[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
      u[i + 2 * j + 1] = __builtin_shufflevector(t[i + j], t[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
  // u[c] holds column c of rows 0..3 in its low half and column c + 4 in its high one; u[c + 4] the same of
  // rows 4..7.
  for (int c = 0; c < 4; ++c) {
    r[c] = __builtin_shufflevector(u[c], u[c + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    r[c + 4] = __builtin_shufflevector(u[c], u[c + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

void Transpose(const float (*rows)[256], int at, Lanes* frames) {
  Lanes r[8];
  for (int i = 0; i < 8; ++i) std::memcpy(&r[i], rows[i] + at, sizeof r[i]);
  Transpose8(r);
  for (int i = 0; i < 8; ++i) frames[i] = r[i];
}

void Untranspose(const Lanes* frames, float (*rows)[256], int at) {
  Lanes r[8];
  for (int i = 0; i < 8; ++i) r[i] = frames[i];
  Transpose8(r);
  for (int i = 0; i < 8; ++i) std::memcpy(rows[i] + at, &r[i], sizeof r[i]);
}

}  // namespace

RONDIX_WIDE void Reverb::Process(float* io, int frames) {
  // The amount moves a block at a time; the mix glides across the block so that a jump never steps.
  const float amountBefore = _y.Value();
  float size = _x.Advance(frames), amount = _y.Advance(frames);
  if (std::fabs(size - _decayFor) > 1e-4f) UpdateDecay(size);
  const float wetStep = 0.45f * (amount - amountBefore) / static_cast<float>(std::max(frames, 1));
  float wetGain = 0.45f * amountBefore, dryGain = 1.0f - 0.35f * amountBefore;
  Lanes damp, gain;
  for (int i = 0; i < Lines; ++i) damp[i] = _lines[i].damp, gain[i] = _lines[i].gain;
  // In pieces shorter than the shortest line: within a piece no line reads what the piece wrote, so each
  // stage runs over the whole piece before the next, and every sample meets the same arithmetic in the same
  // order as frame by frame.
  constexpr int Piece = 256;
  static_assert(Piece <= LineLengths[0]);
  alignas(32) Lanes reads[Piece], writes[Piece], damps[Piece];
  alignas(32) float lineRuns[Lines][Piece];
  float diffused[2 * Piece];
  for (int at = 0; at < frames; at += Piece) {
    const int n = std::min(Piece, frames - at);
    float* p = io + 2 * at;
    // Each channel through its four all-passes in series, a stage at a time, in runs that stop where a
    // buffer wraps: a run never reaches what it wrote, as a diffuser is longer than any run.
    for (int c = 0; c < 2; ++c) {
      float v[Piece];
      for (int f = 0; f < n; ++f) v[f] = p[2 * f + c];
      for (int d = c * Diffusers; d < (c + 1) * Diffusers; ++d) {
        Line& line = _diffusers[d];
        float* buffer = line.buffer.data();
        const int length = static_cast<int>(line.buffer.size());
        for (int f = 0; f < n;) {
          const int run = std::min(n - f, length - line.at);
          float* b = buffer + line.at;
          for (int i = 0; i < run; ++i) {
            const float delayed = b[i];
            const float w = v[f + i] + DiffuserGain * delayed;
            v[f + i] = delayed - DiffuserGain * w;
            b[i] = w;
          }
          f += run;
          line.at += run;
          if (line.at == length) line.at = 0;
        }
      }
      for (int f = 0; f < n; ++f) diffused[2 * f + c] = v[f];
    }
    // Each line's stretch for the piece, copied out in at most two runs either side of its wrap, turned into
    // one vector per frame eight frames at a time, and after the network back the same way.
    const int rounded = (n + 7) & ~7;
    for (int i = 0; i < Lines; ++i) {
      const Line& line = _lines[i];
      const int first = std::min(n, static_cast<int>(line.buffer.size()) - line.at);
      std::copy_n(line.buffer.data() + line.at, first, lineRuns[i]);
      std::copy_n(line.buffer.data(), n - first, lineRuns[i] + first);
      std::fill(lineRuns[i] + n, lineRuns[i] + rounded, 0.0f);
    }
    for (int f = 0; f < rounded; f += 8) Transpose(lineRuns, f, reads + f);
    RunNetwork(reads, diffused, n, damp, gain, writes, damps);
    for (int f = n; f < rounded; ++f) writes[f] = Lanes{};
    for (int f = 0; f < rounded; f += 8) Untranspose(writes + f, lineRuns, f);
    for (int i = 0; i < Lines; ++i) {
      Line& line = _lines[i];
      const int length = static_cast<int>(line.buffer.size());
      const int first = std::min(n, length - line.at);
      std::copy_n(lineRuns[i], first, line.buffer.data() + line.at);
      std::copy_n(lineRuns[i] + first, n - first, line.buffer.data());
      line.at = first < n ? n - first : (line.at + n == length ? 0 : line.at + n);
    }
    // Each side hears its own half of the lines, with alternating signs.
    for (int f = 0; f < n; ++f) {
      const Lanes& d = damps[f];
      const float left = d[0] - d[2] + d[4] - d[6];
      const float right = d[1] - d[3] + d[5] - d[7];
      wetGain += wetStep, dryGain -= wetStep * (0.35f / 0.45f);
      p[2 * f] = p[2 * f] * dryGain + left * wetGain;
      p[2 * f + 1] = p[2 * f + 1] * dryGain + right * wetGain;
    }
  }
  for (int i = 0; i < Lines; ++i) _lines[i].damp = damp[i];
}

}  // namespace host::sound
