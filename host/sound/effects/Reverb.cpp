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
  float size = _x.Advance(frames), amount = _y.Advance(frames);
  if (std::fabs(size - _decayFor) > 1e-4f) UpdateDecay(size);
  const float wetGain = 0.9f * amount, dryGain = 1.0f - 0.35f * amount;
  constexpr float Damping = 0.35f;  // one-pole low-pass in each feedback path: highs die first
  for (int f = 0; f < frames; ++f) {
    float in[2] = {io[2 * f], io[2 * f + 1]};
    for (int c = 0; c < 2; ++c) {
      float v = in[c];
      for (int d = 0; d < Diffusers; ++d) {
        Line& a = _diffusers[c * Diffusers + d];
        float delayed = a.buffer[a.at];
        float w = v + DiffuserGain * delayed;
        v = delayed - DiffuserGain * w;
        a.buffer[a.at] = w;
        if (++a.at == static_cast<int>(a.buffer.size())) a.at = 0;
      }
      in[c] = v;
    }
    float s[Lines];
    for (int i = 0; i < Lines; ++i) {
      Line& l = _lines[i];
      float out = l.buffer[l.at];
      l.damp += (out - l.damp) * (1.0f - Damping);
      s[i] = l.damp * l.gain;
    }
    // Fast Hadamard mix, scaled to stay lossless.
    for (int h = 1; h < Lines; h <<= 1)
      for (int i = 0; i < Lines; i += h << 1)
        for (int j = i; j < i + h; ++j) {
          float a = s[j], b = s[j + h];
          s[j] = a + b;
          s[j + h] = a - b;
        }
    constexpr float Norm = 0.35355339f;  // 1 / sqrt(8)
    for (int i = 0; i < Lines; ++i) {
      Line& l = _lines[i];
      float fed = s[i] * Norm + ((i & 1) ? in[1] : in[0]) * 0.5f;
      l.buffer[l.at] = fed;
      if (++l.at == static_cast<int>(l.buffer.size())) l.at = 0;
    }
    // Each side hears its own half of the lines, with alternating signs.
    float left = _lines[0].damp - _lines[2].damp + _lines[4].damp - _lines[6].damp;
    float right = _lines[1].damp - _lines[3].damp + _lines[5].damp - _lines[7].damp;
    io[2 * f] = io[2 * f] * dryGain + left * wetGain * 0.5f;
    io[2 * f + 1] = io[2 * f + 1] * dryGain + right * wetGain * 0.5f;
  }
}

}  // namespace host::sound
