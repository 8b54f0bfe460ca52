#pragma once
// Stereo float audio at 48 kHz, as the builder passes it between rendering, mixing and encoding.
#include <algorithm>
#include <cmath>
#include <vector>

namespace rondix::content {

struct Audio {
  std::vector<float> left, right;

  explicit Audio(long frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  long Frames() const { return (long)left.size(); }
  void Resize(long frames) {
    left.resize(frames, 0.f);
    right.resize(frames, 0.f);
  }
  float Peak() const {
    float p = 0;
    for (long i = 0; i < Frames(); ++i) p = std::max({p, std::abs(left[i]), std::abs(right[i])});
    return p;
  }
  void Scale(float gain) {
    for (long i = 0; i < Frames(); ++i) {
      left[i] *= gain;
      right[i] *= gain;
    }
  }
  // Adds `other` from its start at `at`, scaled.
  void Mix(const Audio& other, long at, float gain = 1.f) {
    for (long i = 0; i < other.Frames() && at + i < Frames(); ++i) {
      if (at + i < 0) continue;
      left[at + i] += other.left[i] * gain;
      right[at + i] += other.right[i] * gain;
    }
  }
};

inline float DbToGain(double db) { return float(std::pow(10.0, db / 20.0)); }

}  // namespace rondix::content
