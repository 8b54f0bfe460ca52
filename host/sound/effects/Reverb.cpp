#include "host/sound/effects/Reverb.h"

#include <algorithm>
#include <cmath>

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

void Reverb::Process(float* io, int frames) {
  // The amount moves a block at a time; the mix glides across the block so that a jump never steps.
  const float amountBefore = _y.Value();
  float size = _x.Advance(frames), amount = _y.Advance(frames);
  if (std::fabs(size - _decayFor) > 1e-4f) UpdateDecay(size);
  const float wetStep = 0.45f * (amount - amountBefore) / static_cast<float>(std::max(frames, 1));
  float wetGain = 0.45f * amountBefore, dryGain = 1.0f - 0.35f * amountBefore;
  constexpr float Damping = 0.35f;     // one-pole low-pass in each feedback path: highs die first
  constexpr float Norm = 0.35355339f;  // 1 / sqrt(8): the Hadamard mix stays lossless
  // The state lives in locals for the block: the output pointer could alias members, and reloading them
  // every frame would cost more than the arithmetic.
  float* buf[Lines];
  int at[Lines], len[Lines];
  float damp[Lines], gain[Lines];
  for (int i = 0; i < Lines; ++i) {
    buf[i] = _lines[i].buffer.data(), at[i] = _lines[i].at, len[i] = static_cast<int>(_lines[i].buffer.size());
    damp[i] = _lines[i].damp, gain[i] = _lines[i].gain;
  }
  float* dbuf[Diffusers * 2];
  int dat[Diffusers * 2], dlen[Diffusers * 2];
  for (int i = 0; i < Diffusers * 2; ++i)
    dbuf[i] = _diffusers[i].buffer.data(), dat[i] = _diffusers[i].at,
    dlen[i] = static_cast<int>(_diffusers[i].buffer.size());
  for (int f = 0; f < frames; ++f) {
    float in[2] = {io[2 * f], io[2 * f + 1]};
    for (int c = 0; c < 2; ++c) {
      float v = in[c];
      for (int d = c * Diffusers; d < (c + 1) * Diffusers; ++d) {
        float delayed = dbuf[d][dat[d]];
        float w = v + DiffuserGain * delayed;
        v = delayed - DiffuserGain * w;
        dbuf[d][dat[d]] = w;
        if (++dat[d] == dlen[d]) dat[d] = 0;
      }
      in[c] = v;
    }
    float s[Lines];
    for (int i = 0; i < Lines; ++i) {
      damp[i] += (buf[i][at[i]] - damp[i]) * (1.0f - Damping);
      s[i] = damp[i] * gain[i];
    }
    for (int h = 1; h < Lines; h <<= 1)
      for (int i = 0; i < Lines; i += h << 1)
        for (int j = i; j < i + h; ++j) {
          float a = s[j], b = s[j + h];
          s[j] = a + b;
          s[j + h] = a - b;
        }
    for (int i = 0; i < Lines; ++i) {
      buf[i][at[i]] = s[i] * Norm + in[i & 1] * 0.5f;
      if (++at[i] == len[i]) at[i] = 0;
    }
    // Each side hears its own half of the lines, with alternating signs.
    float left = damp[0] - damp[2] + damp[4] - damp[6];
    float right = damp[1] - damp[3] + damp[5] - damp[7];
    wetGain += wetStep, dryGain -= wetStep * (0.35f / 0.45f);
    io[2 * f] = io[2 * f] * dryGain + left * wetGain;
    io[2 * f + 1] = io[2 * f + 1] * dryGain + right * wetGain;
  }
  for (int i = 0; i < Lines; ++i) _lines[i].at = at[i], _lines[i].damp = damp[i];
  for (int i = 0; i < Diffusers * 2; ++i) _diffusers[i].at = dat[i];
}

}  // namespace host::sound
