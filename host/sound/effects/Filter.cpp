#include "host/sound/effects/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host::sound {
namespace {
constexpr int Step = 16;              // coefficients are recomputed this often
constexpr float NeutralBand = 0.06f;  // half-width of the dry zone around the centre
}  // namespace

float Filter::CutoffFor(float x, bool& highPass) {
  highPass = x > 0.5f;
  float d = std::min(1.0f, std::fabs(x - 0.5f) * 2.0f);
  // Exponential sweeps: 18 kHz down to 60 Hz for the low-pass, 20 Hz up to 8 kHz for the high-pass.
  return highPass ? 20.0f * std::pow(400.0f, d) : 18000.0f * std::pow(60.0f / 18000.0f, d);
}

void Filter::Reset() { _s1[0] = _s1[1] = _s2[0] = _s2[1] = 0; }

void Filter::Compute(Coefficients& c, float x, float y) {
  c.x = x, c.y = y;
  bool highPass = false;
  float cutoff = CutoffFor(x, highPass);
  float wet = std::clamp((std::fabs(x - 0.5f) - NeutralBand * 0.25f) / NeutralBand, 0.0f, 1.0f);
  c.wet = wet * wet * (3 - 2 * wet);
  // Topology-preserving state-variable filter: stable while its cutoff moves every few frames.
  float g = std::tan(std::numbers::pi_v<float> * std::min(cutoff, 20000.0f) / 48000.0f);
  float k = 1.0f / (0.707f + 7.0f * y);
  c.a1 = 1.0f / (1.0f + g * (g + k)), c.a2 = g * c.a1, c.a3 = g * c.a2;
  // High-pass output is in - k*v1 - v2; low-pass is v2. One form for both keeps the loop branch-free.
  c.hk = highPass ? k : 0, c.h1 = highPass ? 1.0f : 0.0f, c.hv2 = highPass ? -1.0f : 1.0f;
}

void Filter::Process(float* io, int frames) {
  for (int at = 0; at < frames; at += Step) {
    int n = std::min(Step, frames - at);
    float x = _x.Advance(n), y = _y.Advance(n);
    if (x != _c.x || y != _c.y) Compute(_c, x, y);
    const float wet = _c.wet, a1 = _c.a1, a2 = _c.a2, a3 = _c.a3, hk = _c.hk, h1 = _c.h1, hv2 = _c.hv2;
    float* p = io + 2 * at;
    float s1[2] = {_s1[0], _s1[1]}, s2[2] = {_s2[0], _s2[1]};
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c) {
        float in = p[2 * i + c];
        float v3 = in - s2[c];
        float v1 = a1 * s1[c] + a2 * v3;
        float v2 = s2[c] + a2 * s1[c] + a3 * v3;
        s1[c] = 2 * v1 - s1[c];
        s2[c] = 2 * v2 - s2[c];
        float out = h1 * in - hk * v1 + hv2 * v2;
        p[2 * i + c] = in + wet * (out - in);
      }
    }
    _s1[0] = s1[0], _s1[1] = s1[1], _s2[0] = s2[0], _s2[1] = s2[1];
  }
}

}  // namespace host::sound
