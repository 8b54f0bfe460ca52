/*
 * Measures loudness by K-weighting each channel, squaring and summing the two, and averaging that
 * power over overlapping 400 ms blocks. The integrated figure gates the blocks twice before
 * averaging them; the momentary figure takes the largest block ungated. Averages are taken on
 * linear power, and decibels serve only for thresholds and results.
 */
#include "tools/content-builder/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rondix::content {
namespace {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    // z1 must be updated before z2, since it needs the z2 left by the previous sample.
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages at 48 kHz.
struct KWeighting {
  Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
  Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  double Run(double x) { return highPass.Run(shelf.Run(x)); }
};

// Squared K-weighted signal, both channels summed.
std::vector<double> WeightedPower(const Audio& audio, bool cyclic) {
  KWeighting l, r;
  long n = audio.Frames();
  if (cyclic)
    for (long i = 0; i < n; ++i) {
      l.Run(audio.left[i]);
      r.Run(audio.right[i]);
    }
  std::vector<double> power(n);
  for (long i = 0; i < n; ++i) {
    double a = l.Run(audio.left[i]), b = r.Run(audio.right[i]);
    power[i] = a * a + b * b;
  }
  return power;
}

// Mean power of 400 ms blocks every 100 ms; a loop's blocks wrap round its end.
std::vector<double> Blocks(const std::vector<double>& power, bool cyclic) {
  const long block = 19200, hop = 4800;
  long n = (long)power.size();
  std::vector<double> prefix(n + 1, 0.0);
  for (long i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + power[i];
  auto sum = [&](long from, long to) { return prefix[std::min(to, n)] - prefix[std::min(from, n)]; };
  std::vector<double> out;
  if (n < block) {
    // A sound shorter than a block is still divided by a whole one, as if padded with silence:
    // 9600 frames of power 1 give 0.5.
    if (n > 0) out.push_back(prefix[n] / block);
    return out;
  }
  // A loop of 96000 frames gives 20 blocks, the last starting at 91200 and taking 14400 frames
  // from the loop's start. Played once, the same sound gives 17, all inside it.
  long last = cyclic ? n - hop : n - block;
  for (long s = 0; s <= last; s += hop) {
    double total = sum(s, s + block);
    if (s + block > n) total += sum(0, s + block - n);
    out.push_back(total / block);
  }
  return out;
}

double ToLufs(double meanPower) {
  return meanPower <= 0 ? -std::numeric_limits<double>::infinity() : -0.691 + 10 * std::log10(meanPower);
}

}  // namespace

double IntegratedLoudness(const Audio& audio, bool cyclic) {
  auto blocks = Blocks(WeightedPower(audio, cyclic), cyclic);
  auto gated = [&](double threshold) {
    double sum = 0;
    int count = 0;
    for (double b : blocks)
      if (ToLufs(b) > threshold) {
        sum += b;
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  double absolute = gated(-70);
  if (absolute <= 0) return -std::numeric_limits<double>::infinity();
  // The loudest block is never below the mean, so at least one passes this second gate.
  return ToLufs(gated(ToLufs(absolute) - 10));
}

double MaxMomentaryLoudness(const Audio& audio) {
  auto blocks = Blocks(WeightedPower(audio, false), false);
  double best = 0;
  for (double b : blocks) best = std::max(best, b);
  return ToLufs(best);
}

}  // namespace rondix::content
